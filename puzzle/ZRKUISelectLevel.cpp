/*
 * Shows a chapter's levels as pages of tiles and starts the one that is tapped. OnInit sets up the
 * grid and the indicator, which the later calls rely on. OnOpen rebuilds the tiles only for a
 * different chapter, refreshes their state from the saved progress and then centres a page. The
 * scroll view reports the centred page to OnCenter, which sets mCurPage and the indicator; the
 * arrows work from that mCurPage.
 */
#include "puzzle/ZRKUISelectLevel.h"

#include <algorithm>
#include <charconv>

#include "core/ZRKTools.h"
#include "monetisation/ZRKAdsManager.h"
#include "platform/ui/CenterOnChild.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteSize.h"
#include "platform/ui/TemplateCopy.h"
#include "puzzle/ZRKLevelManager.h"
#include "puzzle/ZRKLevelModel.h"
#include "ui/ZRKUIManager.h"

namespace {

constexpr const char* LEVEL_LOCKED_MESSAGE = "The level is locked!";
// 4 x 5 gives 20, so levels 1 to 20 fall on page 0 and level 21 opens page 1.
constexpr int LEVELS_PER_PAGE = ZRKUISelectLevel::mPageCol * ZRKUISelectLevel::mPageRow;
// Cell of one level tile; a page is 4 x 180 wide and 5 x 160 high.
constexpr platform::Vec2 CELL{180, 160};

// "Page3" -> 3; -1 for other names.
int PageOf(const platform::Node* page) {
    const std::string& name = page->Name();
    int index = -1;
    // Skips the four letters of "Page"; from_chars leaves index at -1 when no number follows.
    if (name.size() > 4) std::from_chars(name.data() + 4, name.data() + name.size(), index);
    return index;
}

// A tile without the named child is left as it is, so a template may omit a marker.
void SetShown(platform::Node* item, const char* child, bool shown) {
    if (platform::Node* n = ZRKComponent::ZRKGetChild(item, child)) n->SetActive(shown);
}

}  // namespace

void ZRKUISelectLevel::OnInit() {
    ExposeMethod("OnItemClick", [this](const platform::Args& a) { OnItemClick(platform::ArgAs<std::string>(a, 0)); });
    ExposeMethod("OnBackBtnClick", [this](const platform::Args&) { OnBackBtnClick(); });
    ExposeMethod("OnLeftArrowBtnClick", [this](const platform::Args&) { OnLeftArrowBtnClick(); });
    ExposeMethod("OnRightArrowBtnClick", [this](const platform::Args&) { OnRightArrowBtnClick(); });

    mTitle = ZRKGetChild<platform::Label>("Title");
    platform::Node* left = ZRKGetChild("LeftArrowBtn");
    platform::Node* right = ZRKGetChild("RightArrowBtn");
    ZRKTools::Assert(mTitle && left && right, "SelectLevel template is missing its title or arrows");
    AddOnClickWithAnimation(ZRKGetChild("BackBtn"), "OnBackBtnClick");
    AddOnClickWithAnimation(left, "OnLeftArrowBtnClick");
    AddOnClickWithAnimation(right, "OnRightArrowBtnClick");

    const std::string tmpl = "UI/" + mUIName;
    mIndicator.Init(ZRKGetChild("Indicator/Root"), platform::TemplateCopy::LoadChild(tmpl, "Indicator/Point"),
                    ZRKGetChild("Indicator/SelectPoint"), left, right);
    platform::Node* grid = ZRKGetChild("ScrollView/Grid");
    ZRKTools::Assert(grid != nullptr, "SelectLevel template has no ScrollView/Grid");
    // The first tile of a page sits at its top left; the page is centred on its cell.
    platform::Vec2 offset{-CELL.x * (mPageCol - 1) / 2, CELL.y * (mPageRow - 1) / 2};
    // With these cells the offset comes to (-270, 320): three column steps of 180 and four row
    // steps of 160, each halved. Rows are passed before columns.
    mGridHelper.Init(grid, platform::TemplateCopy::LoadChild(tmpl, "ItemTemplate"), nullptr, nullptr, offset, mPageRow,
                     mPageCol, CELL);
}

void ZRKUISelectLevel::OnOpen(const platform::Args& args) {
    int chapterId = platform::ArgAs<int>(args, 0);
    std::string levelId = platform::ArgAs<std::string>(args, 1);
    ZRKLevelModel& model = ZRKLevelModel::Inst();
    const ChapterData* chapter = model.GetChapterData(chapterId);
    // Leaving here keeps mChapterId and the tiles of the chapter shown before.
    if (!chapter) {
        ZRKTools::LogError("SelectLevel: unknown chapter {0}", chapterId);
        return;
    }
    if (chapterId != mChapterId) {
        mChapterId = chapterId;
        BuildItems();
    }
    // Read on each open, not only after a rebuild, because progress can change while the same
    // chapter's tiles are kept.
    int finished = model.ReadFinishLevel(mChapterId);
    if (const auto* levels = model.GetChapterLevels(mChapterId))
        for (const LevelData* level : *levels)
            if (auto it = mItemTransDic.find(level->LevelId); it != mItemTransDic.end())
                UpdateItem(it->second, *level, finished);
    mTitle->text = chapter->Name;

    // Without a level id the page of the last finished level is chosen: 20 finished gives 19 / 20
    // = 0, 21 gives page 1, and none gives page 0. With an id, its own number decides: level 21
    // gives 20 / 20 = 1.
    int page = levelId.empty() ? std::max(0, finished - 1) / LEVELS_PER_PAGE
                               : (ZRKLevelManager::GetLevelNum(levelId) - 1) / LEVELS_PER_PAGE;
    // The inner max keeps the upper bound at 0 for a chapter without levels; std::clamp needs it
    // no lower than the lower bound.
    page = std::clamp(page, 0, std::max(mTotalPage - 1, 0));
    // Remembered only when no level was asked for; OnCenter uses it to correct a first report that
    // names another page.
    mShouldCenterPage = levelId.empty() ? page : -1;
    // Forgets the last centred page, so that OnCenter handles the first report even if it is that
    // page again.
    mCenteringObjectId = 0;
    // Set before CenterOn, so that a report made during that call arrives too.
    if (auto* center = mGridHelper.CenterOnChild.center) center->onCenter = [this](platform::Node* n) { OnCenter(n); };
    // A centring cut short by an earlier close must not block this one.
    mGridHelper.CenterOnChild.centering = false;
    mGridHelper.CenterOn(page, true);
}

void ZRKUISelectLevel::OnClose() {
    // The callback holds this screen's pointer; removing it keeps later scroll reports from
    // reaching a closed screen.
    if (auto* center = mGridHelper.CenterOnChild.center) center->onCenter = nullptr;
}

void ZRKUISelectLevel::BuildItems() {
    mGridHelper.ClearAllPage();
    // The map points at tiles of the cleared pages, so it is emptied along with them.
    mItemTransDic.clear();
    const auto* levels = ZRKLevelModel::Inst().GetChapterLevels(mChapterId);
    int count = levels ? static_cast<int>(levels->size()) : 0;
    for (int i = 0; i < count; ++i) {
        const LevelData* level = (*levels)[static_cast<size_t>(i)];
        platform::Node* item = mGridHelper.AddElement();
        item->SetName(level->LevelId);
        AddOnClickWithAnimation(item, "OnItemClick", {level->LevelId});
        mItemTransDic[level->LevelId] = item;
    }
    // Rounds up: 40 levels give 59 / 20 = 2 pages, 41 give 60 / 20 = 3, and none give 0.
    mTotalPage = (count + LEVELS_PER_PAGE - 1) / LEVELS_PER_PAGE;
    mIndicator.Build(mTotalPage);
}

// finished counts levels from the start of the chapter. With 7 finished, levels 1 to 7 are done, 8
// is open and 9 onwards are locked.
void ZRKUISelectLevel::UpdateItem(platform::Node* item, const LevelData& level, int finished) {
    int n = level.LevelNum;
    bool done = n <= finished;
    bool locked = n > finished + 1;
    SetShown(item, "Flower", done);
    SetShown(item, "Lock", locked);
    SetShown(item, "Gift", !done && level.IsRewardLevel);
    if (auto* bg = item->GetComponent<platform::Sprite>())
        bg->spriteName = done ? "HexaSelectBg2" : locked ? "HexaSelectGray" : "HexaSelectBg";
    // Numbers are padded to two digits, 7 becoming "07"; a locked tile's label is cleared, since
    // tiles are reused between opens.
    if (auto* name = ZRKGetChild<platform::Label>(item, "LevelName"))
        name->text =
            locked ? "" : ZRKTools::Format("{0:02}", ZRKLevelModel::Inst().GetPlayerLevelNumber(level.LevelId));
    SetShown(item, "StateSprite", done);
    if (done)
        if (auto* state = ZRKGetChild<platform::Sprite>(item, "StateSprite")) {
            // Round picks the picture, 3 giving "State3". The name is set before the resize, which
            // has to fit the new picture.
            state->spriteName = "State" + std::to_string(level.Round);
            platform::SpriteSize::MakePixelPerfect(state);
        }
}

void ZRKUISelectLevel::OnItemClick(const std::string& levelId) {
    int finished = ZRKLevelModel::Inst().ReadFinishLevel(mChapterId);
    // The same limit as in UpdateItem: with 7 finished, level 8 passes and level 9 gets the
    // message while this screen stays open.
    if (finished + 1 < ZRKLevelManager::GetLevelNum(levelId)) {
        Open("Message", {std::string(LEVEL_LOCKED_MESSAGE)});
        return;
    }
    ZRKLevelManager::Inst().EnterLevel(levelId);
    Close();
}

void ZRKUISelectLevel::OnBackBtnClick() {
    Close();
    Open("SelectChapter");
    ZRKAdsManager::Inst().TryShowAds(PopAdsType::eBack, false);
}

// mCurPage is not changed here; it follows when OnCenter gets the report.
void ZRKUISelectLevel::OnLeftArrowBtnClick() { mGridHelper.CenterOn(mCurPage - 1); }

void ZRKUISelectLevel::OnRightArrowBtnClick() { mGridHelper.CenterOn(mCurPage + 1); }

void ZRKUISelectLevel::OnCenter(platform::Node* centred) {
    int page = PageOf(centred);
    if (mShouldCenterPage >= 0 && page != mShouldCenterPage) {
        int target = mShouldCenterPage;
        // Cleared before centring again, so the correction happens once and the report it causes
        // is not redirected. If page 2 is wanted and page 0 reported, the view is sent to page 2
        // and the next report is accepted.
        mShouldCenterPage = -1;
        if (platform::Node* p = mGridHelper.GetPage(target)) mGridHelper.CenterOnChild.center->CenterOn(p);
        return;
    }
    mShouldCenterPage = -1;
    // Repeated reports of the same page need no update.
    if (centred->Id() == mCenteringObjectId) return;
    mCenteringObjectId = centred->Id();
    mCurPage = page;
    mIndicator.Select(page);
}
