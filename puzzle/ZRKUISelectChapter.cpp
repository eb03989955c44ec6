/*
 * Shows the chapters as a sideways pager with one page per category, each page holding a vertical
 * list of chapter items. OnInit builds all pages and items once, and BuildPage records each item
 * and its list's panel by chapter id, which is how UpdateItem and ScrollToChapter find them later.
 * OnOpen only scrolls and refreshes what is there. UpdateItem is also exposed by name, so the
 * unlock board can redraw one item while this screen stays open. A click on an item leads to the
 * level list if the chapter is unlocked, and to the unlock board if not.
 */
#include "puzzle/ZRKUISelectChapter.h"

#include <algorithm>
#include <charconv>

#include "core/ZRKTools.h"
#include "monetisation/ZRKAdsManager.h"
#include "platform/anim/Animator.h"
#include "platform/ui/CenterOnChild.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteSize.h"
#include "platform/ui/TemplateCopy.h"
#include "puzzle/ZRKLevelModel.h"
#include "puzzle/ZRKRenderQueueModifier.h"
#include "ui/ZRKDragEmbedScrollView.h"
#include "ui/ZRKUIManager.h"

namespace {

using platform::Node;

// A page is wider than the screen, so the next one never peeks in.
constexpr platform::Vec2 PAGE_CELL{900, 1000};
// One chapter row of a list, and the first row's centre below the list's top.
constexpr platform::Vec2 ITEM_CELL{660, 200};
constexpr float FIRST_ROW_Y = 340;

const char* CategoryName(ChapterCategory c) {
    switch (c) {
    case ChapterCategory::Guide:
        return "Guide";
    case ChapterCategory::Base:
        return "Base";
    case ChapterCategory::Premium:
        return "Premium";
    }
    return "";
}

// The page's title as a player reads it.
const char* CategoryTitle(ChapterCategory c) {
    // Every category other than Premium shares the second title, so a new one would get it too.
    return c == ChapterCategory::Premium ? "Grand Estates" : "Valley Farms";
}

// Reads the number that begins at the given position: "12" from 0 gives 12. The result stays -1
// when the text ends before that position or has no number there, because from_chars leaves its
// output alone on failure.
int NumberAfter(const std::string& text, size_t start) {
    int n = -1;
    if (text.size() > start) std::from_chars(text.data() + start, text.data() + text.size(), n);
    return n;
}

// Does nothing when the item has no such label, so templates may leave parts out. Without a colour
// the label keeps the one it has.
void SetLabel(Node* item, const char* path, const std::string& text, const platform::Color* color = nullptr) {
    if (auto* l = ZRKComponent::ZRKGetChild<platform::Label>(item, path)) {
        l->text = text;
        if (color) l->color = *color;
    }
}

platform::Sprite* SetSprite(Node* item, const char* path, const char* sprite) {
    auto* s = ZRKComponent::ZRKGetChild<platform::Sprite>(item, path);
    if (s) s->spriteName = sprite;
    return s;
}

}  // namespace

void ZRKUISelectChapter::OnInit() {
    // The unlock board calls this by name, so the order of the arguments, chapter id and then the
    // animation flag, has to stay as it is.
    ExposeMethod("UpdateItem", [this](const platform::Args& a) {
        UpdateItem(platform::ArgAs<int>(a, 0), platform::ArgAs<bool>(a, 1));
    });
    ExposeMethod("OnItemClick", [this](const platform::Args& a) { OnItemClick(platform::ArgAs<std::string>(a, 0)); });
    ExposeMethod("OnBackBtnClick", [this](const platform::Args&) { OnBackBtnClick(); });
    ExposeMethod("OnLeftArrowBtnClick", [this](const platform::Args&) { OnLeftArrowBtnClick(); });
    ExposeMethod("OnRightArrowBtnClick", [this](const platform::Args&) { OnRightArrowBtnClick(); });

    mFlowerCountLabel = ZRKGetChild<platform::Label>("TopPanel/Flower/Label");
    Node* left = ZRKGetChild("LeftArrowBtn");
    Node* right = ZRKGetChild("RightArrowBtn");
    Node* grid = ZRKGetChild("ScrollViewHor/Grid");
    ZRKTools::Assert(mFlowerCountLabel && left && right && grid, "SelectChapter template is incomplete");
    if (Node* test = ZRKGetChild("TestBtn")) test->SetActive(false);
    AddOnClickWithAnimation(ZRKGetChild("BackBtn"), "OnBackBtnClick");
    AddOnClickWithAnimation(left, "OnLeftArrowBtnClick");
    AddOnClickWithAnimation(right, "OnRightArrowBtnClick");

    const std::string tmpl = "UI/" + mUIName;
    mUnlockAniTemp = platform::TemplateCopy::LoadChild(tmpl, "UnlockAniTemp");
    mScrollGridHelper.Init(grid, platform::TemplateCopy::LoadChild(tmpl, "ScrollViewTemplate"), nullptr, nullptr, {}, 1,
                           1, PAGE_CELL);
    // Loaded once and shared by the items of all pages.
    ZRKGridHelper::Json item = platform::TemplateCopy::LoadChild(tmpl, "ItemTemplate");
    // mTotalPage serves both as the last category's number and as the number of pages given to the
    // indicator. The two agree only while Base is 1 and the categories after it are numbered
    // without gaps.
    for (int c = static_cast<int>(ChapterCategory::Base); c <= mTotalPage; ++c)
        BuildPage(static_cast<ChapterCategory>(c), item);

    mIndicator.Init(ZRKGetChild("Indicator/Root"), platform::TemplateCopy::LoadChild(tmpl, "Indicator/Point"),
                    ZRKGetChild("Indicator/SelectPoint"), left, right);
    mIndicator.Build(mTotalPage);
    if (auto* center = mScrollGridHelper.CenterOnChild.center) center->onCenter = [this](Node* n) { OnCenter(n); };
    mScrollGridHelper.CenterOn(0, true);
}

void ZRKUISelectChapter::BuildPage(ChapterCategory category, const ZRKGridHelper::Json& itemTemplate) {
    Node* page = mScrollGridHelper.AddElement();
    page->SetName(CategoryName(category));
    SetLabel(page, "Title", CategoryTitle(category));
    Node* listGrid = ZRKGetChild(page, "ScrollViewVer/Grid");
    ZRKTools::Assert(listGrid != nullptr, "SelectChapter page has no ScrollViewVer/Grid");
    auto* list = platform::ScrollView::Find(listGrid);
    auto* pager = mScrollGridHelper.CacheScrollView;

    const auto* chapters = ZRKLevelModel::Inst().GetChapterList(category);
    // A category without a chapter list still gets its page, only with no items on it. The helper
    // is then given 1 instead of 0 below.
    int count = chapters ? static_cast<int>(chapters->size()) : 0;
    ZRKGridHelper& helper = mCategoryGridHelperDic[category];
    helper.Init(listGrid, itemTemplate, nullptr, nullptr, {0, FIRST_ROW_Y}, std::max(count, 1), 1, ITEM_CELL);
    for (int i = 0; i < count; ++i) {
        int id = (*chapters)[static_cast<size_t>(i)]->ChapterId;
        Node* item = helper.AddElement();
        // The name carries the chapter id: it is also the click's argument, and OnItemClick turns
        // it back into a number.
        item->SetName(std::to_string(id));
        AddOnClickWithAnimation(item, "OnItemClick", {item->Name()});
        // Sideways swipes on an item turn the page; up and down scroll the list.
        auto* embed = item->AddComponent<ZRKDragEmbedScrollView>();
        embed->mScrollViewHor = pager;
        embed->mScrollViewVer = list;
        // Both entries must be in place before UpdateItem runs, as it returns early for an id that
        // is not in mChapterTransDic.
        mChapterTransDic[id] = item;
        mChapterScrollPanel[id] = list ? list->GetPanel() : nullptr;
        UpdateItem(id, false);
    }
}

void ZRKUISelectChapter::OnOpen(const platform::Args& args) {
    // Without an argument the pager and the lists stay where the player left them.
    if (!args.empty()) ScrollToChapter(platform::ArgAs<int>(args, 0));
    // The items outlive a closing of the screen, so flowers won and chapters finished in the
    // meantime show up only through this refresh.
    for (const auto& [id, item] : mChapterTransDic) UpdateItem(id, false);
    mFlowerCountLabel->text = std::to_string(ZRKLevelModel::Inst().ReadTotalFlower());
}

void ZRKUISelectChapter::ScrollToChapter(int chapterId) {
    const ChapterData* chapter = ZRKLevelModel::Inst().GetChapterData(chapterId);
    auto item = mChapterTransDic.find(chapterId);
    // This also covers a chapter whose category has no page, since it has no item either.
    if (!chapter || item == mChapterTransDic.end()) return;
    int category = static_cast<int>(chapter->Category);
    if (category != mCurCategory) {
        mScrollGridHelper.CenterOnChild.centering = false;
        // Pages count from 0 and categories from 1, so category 2 is page 1.
        mScrollGridHelper.CenterOn(category - 1, true);
    }
    mCategoryGridHelperDic[chapter->Category].CenterOn(item->second);
}

// Redraws one item from the level model. The same item can go from locked to unlocked while it is
// on screen, so both branches set the background, the state and progress sprites and the text
// colours; one that is set in a single branch would keep its old look.
void ZRKUISelectChapter::UpdateItem(int chapterId, bool withUnlockAni) {
    auto found = mChapterTransDic.find(chapterId);
    ZRKLevelModel& model = ZRKLevelModel::Inst();
    const ChapterData* chapter = model.GetChapterData(chapterId);
    if (found == mChapterTransDic.end() || !chapter) return;
    Node* item = found->second;
    auto* bg = item->GetComponent<platform::Sprite>();
    int flowers = model.ReadChapterFlower(chapterId);
    SetLabel(item, "ProgressBar/Label", std::to_string(flowers) + "/" + std::to_string(chapter->LevelCount));
    // The cast keeps the division from being done in integers: 7 flowers of 20 levels fill 0.35 of
    // the bar, where integers would give 0. A chapter with no levels gets an empty bar instead of
    // a division by zero.
    if (auto* bar = ZRKGetChild<platform::Sprite>(item, "ProgressBar/Foreground"))
        bar->fillAmount =
            chapter->LevelCount > 0 ? std::clamp(static_cast<float>(flowers) / chapter->LevelCount, 0.f, 1.f) : 0.f;

    bool unlocked = model.IsChapterUnlock(chapterId);
    if (unlocked) {
        // The animation copy is added on top of the normal redraw, so a template without an
        // UnlockAni holder still shows the unlocked look.
        if (withUnlockAni) {
            Node* holder = ZRKGetChild(item, "UnlockAni");
            if (Node* ani =
                    holder ? platform::TemplateCopy::Instantiate(mUnlockAniTemp, holder, "UnlockAniTemp") : nullptr) {
                ani->localScale = {1, 1, 1};
                // Drawn above the item's card in the list's own panel.
                if (bg)
                    ani->GetOrAddComponent<ZRKRenderQueueModifier>()->Add2Panel(mChapterScrollPanel[chapterId], bg,
                                                                                false);
                if (auto* a = ani->GetComponent<platform::Animator>()) a->SetAnimation(0, "JSHB", false);
            }
        }
        bool finished = model.IsChapterFinish(chapterId);
        if (bg) bg->spriteName = finished ? "ItemBg2" : "ItemBg1";
        SetSprite(item, "StateSprite", finished ? "Cup" : "Flower2");
        SetLabel(item, "ChapterName", chapter->Name, finished ? &mColorYellow1 : &mColorGreen1);
        SetLabel(item, "Desc", chapter->Description, finished ? &mColorYellow2 : &mColorGreen2);
        SetSprite(item, "ProgressBar/Background", "ProgressBg1");
    } else {
        if (bg) bg->spriteName = "ItemBgGray";
        SetSprite(item, "StateSprite", "Lock2");
        SetSprite(item, "ProgressBar/Background", "ProgressBg2");
        SetLabel(item, "ChapterName", chapter->Name, &mColorGray1);
        SetLabel(item, "Desc", chapter->Description, &mColorGray2);
        SetLabel(item, "UnlockCondition/Label", std::to_string(chapter->UnlockCondition));
    }
    if (Node* condition = ZRKGetChild(item, "UnlockCondition")) condition->SetActive(!unlocked);
    // The sizes are fitted last because the sprites chosen above can differ in size from the ones
    // they replace.
    platform::SpriteSize::MakePixelPerfect(bg);
    platform::SpriteSize::MakePixelPerfect(ZRKGetChild<platform::Sprite>(item, "StateSprite"));
}

void ZRKUISelectChapter::OnItemClick(const std::string& itemName) {
    int chapterId = NumberAfter(itemName, 0);
    if (ZRKLevelModel::Inst().IsChapterUnlock(chapterId)) {
        Open("SelectLevel", {chapterId});
        Close();
        return;
    }
    // This screen is left open under the unlock board, which needs it there to redraw the item
    // after an unlock.
    Open("Maxin", {chapterId});
}

void ZRKUISelectChapter::OnBackBtnClick() {
    Close();
    Open("MainView");
    // The ad is requested after the title screen has been opened, so that screen is already in
    // place behind it.
    ZRKAdsManager::Inst().TryShowAds(PopAdsType::eBack, false);
}

void ZRKUISelectChapter::OnLeftArrowBtnClick() { mScrollGridHelper.CenterOn(mCurPage - 1); }

void ZRKUISelectChapter::OnRightArrowBtnClick() { mScrollGridHelper.CenterOn(mCurPage + 1); }

void ZRKUISelectChapter::OnCenter(Node* centred) {
    if (centred->Id() == mCenteringObjectId) return;
    int page = NumberAfter(centred->Name(), 4);
    if (page < 0) return;
    mCenteringObjectId = centred->Id();
    mCurPage = page;
    mCurCategory = page + 1;
    mIndicator.Select(page);
}
