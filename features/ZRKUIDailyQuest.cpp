/*
 * Fills a grid with one cell per daily challenge and answers taps on the cells. The node name of a
 * cell carries its challenge id: UpdateItem writes it and OnElementClick parses it back, so a cell
 * must be filled before a tap on it can work. The cells are created once in OnInit from the
 * model's count; opening the board only refreshes what they show. A tap starts an unfinished daily
 * through the manager, or brings up the notice panel for a finished one.
 */
#include "features/ZRKUIDailyQuest.h"

#include <charconv>

#include "features/ZRKDailyQuestManager.h"
#include "features/ZRKDailyQuestModel.h"
#include "platform/Node.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TemplateCopy.h"
#include "ui/ZRKCommAnimation.h"

namespace {
const platform::Vec2 CELL_SIZE{550, 160};

void SetText(platform::Node* root, const char* path, const std::string& text) {
    if (platform::Node* n = root->Find(path))
        if (auto* label = n->GetComponent<platform::Label>()) label->text = text;
}
}  // namespace

void ZRKUIDailyQuest::OnInit() {
    ExposeMethod("UpdateItem", [this](const platform::Args& a) { UpdateItem(platform::ArgAs<int>(a, 0)); });
    ExposeMethod("OnCloseBtnClick", [this](const platform::Args&) { OnCloseBtnClick(); });
    ExposeMethod("OnFinishOkBtnClick", [this](const platform::Args&) { OnFinishOkBtnClick(); });
    AddOnClickWithAnimation(ZRKGetChild("CloseBtn"), "OnCloseBtnClick");
    AddOnClickWithAnimation(ZRKGetChild("FinishTipsPanel/OkBtn"), "OnFinishOkBtnClick");
    mFinishTips = ZRKGetChild("FinishTipsPanel");
    if (mFinishTips) mFinishTips->SetActive(false);

    platform::Node* grid = ZRKGetChild("Container/ScrollView/Grid");
    ZRKTools::Assert(grid != nullptr, "DailyQuest template has no Container/ScrollView/Grid");
    int count = ZRKDailyQuestModel::Inst().GetDailyCount();
    // With 0 dailies the grid is still set up with a dimension of 1, while AddElement below gets
    // the real 0.
    mGrid.Init(
        grid, platform::TemplateCopy::LoadChild("UI/" + mUIName, "ItemTemplate"),
        [this](platform::Node* element) { OnElementClick(element); }, nullptr, {}, std::max(count, 1), 1, CELL_SIZE);
    mGrid.AddElement(count);
}

void ZRKUIDailyQuest::OnOpen(const platform::Args&) {
    ZRKCommAnimation::CommAppearanceAni(GetNode());
    // The notice may have been left showing when the board was last closed.
    if (mFinishTips) mFinishTips->SetActive(false);
    for (const auto& [id, data] : ZRKDailyQuestModel::Inst().GetDailyQuestDataDic()) UpdateItem(id);
}

void ZRKUIDailyQuest::UpdateItem(int dailyId) {
    const auto& model = ZRKDailyQuestModel::Inst();
    const DailyQuestData* data = model.GetDailyQuestData(dailyId);
    // Slots count from 0 and ids from 1, so daily 3 fills slot 2; this relies on ids without gaps.
    platform::Node* element = mGrid.GetElement(dailyId - 1);
    if (!data || !element) return;
    element->SetName(std::to_string(dailyId));
    SetText(element, "ChapterName", data->Name);
    SetText(element, "Desc", data->Desc);
    const bool finished = model.IsDailyQuestFinish(dailyId);
    // A daily has no partial progress: the bar is either empty or full, matching the 0/1 or 1/1
    // label.
    if (platform::Node* bar = element->Find("ProgressBar/Foreground"))
        if (auto* s = bar->GetComponent<platform::Sprite>()) s->fillAmount = finished ? 1.f : 0.f;
    if (platform::Node* state = element->Find("StateSprite"))
        if (auto* s = state->GetComponent<platform::Sprite>()) s->spriteName = finished ? "Diamond" : "Gift";
    SetText(element, "ProgressBar/Label", finished ? "1/1" : "0/1");
    SetText(element, "Reward", "x" + std::to_string(data->Reward));
}

void ZRKUIDailyQuest::OnElementClick(platform::Node* element) {
    const std::string& name = element->Name();
    int id = 0;
    auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), id);
    // Both tests are needed: "3a" parses as 3 without an error but stops short of the end, and a
    // name without leading digits fails outright.
    if (ec != std::errc() || ptr != name.data() + name.size()) return;
    if (!ZRKDailyQuestModel::Inst().IsDailyQuestFinish(id)) {
        ZRKDailyQuestManager::Inst().StartDaily(id);
        return;
    }
    if (!mFinishTips) return;
    mFinishTips->SetActive(true);
    ZRKCommAnimation::CommAppearanceAni(mFinishTips);
}

void ZRKUIDailyQuest::OnFinishOkBtnClick() {
    if (mFinishTips) mFinishTips->SetActive(false);
}
