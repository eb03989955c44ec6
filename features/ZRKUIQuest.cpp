/*
 * Lists the quests and pays out the finished ones. RefreshList rebuilds mQuestList from the model
 * and sorts it; the list helper then has OnItemChange draw a row from its index, and OnItemClick
 * turns the same index back into a quest, so both rely on that vector being current. Claim books
 * the reward at once but holds back the counter and the new row order until the flying diamond
 * lands. The vector holds pointers borrowed from the model, which must keep its entries in place
 * while the list uses them.
 */
#include "features/ZRKUIQuest.h"

#include <algorithm>

#include "core/ZRKEvent.h"
#include "features/ZRKQuestManager.h"
#include "features/ZRKQuestModel.h"
#include "platform/Node.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TemplateCopy.h"
#include "puzzle/ZRKLevelManager.h"
#include "shell/ZRKAudioManager.h"
#include "storage/ZRKPlayerData.h"
#include "ui/ZRKCommAnimation.h"
#include "ui/ZRKUIManager.h"
#include "ui/ZRKUIWrapContent.h"

namespace {
constexpr int LIST_ROWS = 8;
const platform::Vec2 ITEM_SIZE{650, 167};
const platform::Vec3 FLY_CTRL_OFFSET{150, -150, 0};
const platform::Color FINISHED_TEXT{0.62f, 0.16f, 0.10f, 1}, UNFINISHED_TEXT{0.16f, 0.42f, 0.12f, 1};

ZRKQuestModel& Quests() { return ZRKQuestModel::Inst(); }

// A missing node or label is skipped, and a null color leaves the label's present color alone.
void SetText(platform::Node* root, const char* path, const std::string& text, const platform::Color* color = nullptr) {
    platform::Node* n = root->Find(path);
    auto* label = n ? n->GetComponent<platform::Label>() : nullptr;
    if (!label) return;
    label->text = text;
    if (color) label->color = *color;
}

void SetSpriteName(platform::Node* node, const std::string& sprite) {
    if (auto* s = node ? node->GetComponent<platform::Sprite>() : nullptr) s->spriteName = sprite;
}

void SetActive(platform::Node* root, const char* path, bool active) {
    if (platform::Node* n = root->Find(path)) n->SetActive(active);
}

void SetBar(platform::Node* normal, float fill, const std::string& text) {
    // The clamp covers progress beyond the target: 7 of 5 gives 1.4, which is drawn as a full bar.
    if (platform::Node* bar = normal->Find("ProgressBar/Foreground"))
        if (auto* s = bar->GetComponent<platform::Sprite>()) s->fillAmount = std::clamp(fill, 0.f, 1.f);
    SetText(normal, "ProgressBar/Label", text);
}

// Unclaimed before claimed, finished before unfinished, then by id.
bool ShowsBefore(const QuestData* a, const QuestData* b) {
    // The claim state outranks the rest: a finished, unclaimed quest 9 precedes an unfinished
    // quest 2, which precedes a claimed quest 1.
    bool ca = Quests().IsQuestReceivedReward(a->Id), cb = Quests().IsQuestReceivedReward(b->Id);
    if (ca != cb) return !ca;
    bool fa = Quests().IsQuestFinished(a->Id), fb = Quests().IsQuestFinished(b->Id);
    if (fa != fb) return fa;
    return a->Id < b->Id;
}
}  // namespace

void ZRKUIQuest::OnInit() {
    mDiamond.Bind(GetNode());
    mDiamondSprite = ZRKGetChild("Diamond/DiamondSprite");
    ExposeMethod("OnBackBtnClick", [this](const platform::Args&) { OnBackBtnClick(); });
    ExposeMethod("OnDiamondBtnClick", [this](const platform::Args&) { OnDiamondBtnClick(); });
    AddOnClickWithAnimation(ZRKGetChild("BackBtn"), "OnBackBtnClick");
    if (platform::Node* add = ZRKGetChild("Diamond/AddBtn")) AddOnClickWithAnimation(add, "OnDiamondBtnClick");
    auto* wrap = ZRKGetChild<ZRKUIWrapContent>("Quest/ScrollView/WrapContent");
    ZRKTools::Assert(wrap != nullptr, "Quest template has no Quest/ScrollView/WrapContent");
    mList.mIsNeedRecord = true;
    // Both trailing callbacks lead to OnItemChange, which can redraw a row completely from its
    // index whichever of them fires.
    mList.Init(
        LIST_ROWS, 1, ITEM_SIZE, {}, wrap, platform::TemplateCopy::LoadChild("UI/" + mUIName, "ItemTemplate"),
        [this](platform::Node* item, int index) { OnItemClick(item, index); }, nullptr,
        [this](platform::Node* item, int index) { OnItemChange(item, index); },
        [this](platform::Node* item, int index) { OnItemChange(item, index); });
}

void ZRKUIQuest::OnOpen(const platform::Args&) {
    ZRKEvent::DiamondChangeEvent().Add(this, &ZRKUIQuest::OnDiamondChange);
    mClaimedThisOpening = false;
    mDiamond.Show(ZRKPlayerData::Inst().mDiamond);
    RefreshList();
}

void ZRKUIQuest::OnClose() {
    ZRKEvent::DiamondChangeEvent().Remove(this, &ZRKUIQuest::OnDiamondChange);
    mDiamond.Stop();
    // The main view is asked for its button animation only after an opening that claimed
    // something, and only while it is open to take the call.
    if (mClaimedThisOpening && IsOpen("MainView"))
        ZRKUIManager::Inst().CallUIMethod("MainView", "ShowQuestBtnAnimation");
}

// Covers destruction without a preceding close, so the event keeps no handler on a dead object.
void ZRKUIQuest::OnDestroy() { ZRKEvent::DiamondChangeEvent().Remove(this, &ZRKUIQuest::OnDiamondChange); }

void ZRKUIQuest::RefreshList() {
    mQuestList.clear();
    for (const auto& [id, quest] : Quests().GetAllQuest()) mQuestList.push_back(&quest);
    std::stable_sort(mQuestList.begin(), mQuestList.end(), ShowsBefore);
    mList.RefreshAndUpdate(static_cast<int>(mQuestList.size()));
}

void ZRKUIQuest::OnItemChange(platform::Node* item, int index) {
    // An index past the list, such as 5 with five quests, leaves the row as it is.
    if (index < 0 || index >= static_cast<int>(mQuestList.size())) return;
    const QuestData& q = *mQuestList[static_cast<size_t>(index)];
    platform::Node* normal = item->Find("NormalNode");
    platform::Node* received = item->Find("ReceivedRewardNode");
    if (!normal || !received) return;
    // Tested before the finished state, so a claimed row does not offer its reward again. Each
    // path sets both nodes, because the row may have shown the other state before.
    if (Quests().IsQuestReceivedReward(q.Id)) {
        normal->SetActive(false);
        received->SetActive(true);
        SetText(received, "Label1", q.Title);
        SetText(received, "Label2", q.CompleteDesc);
        SetSpriteName(item, "ItemBg3");
        return;
    }
    normal->SetActive(true);
    received->SetActive(false);
    const bool finished = Quests().IsQuestFinished(q.Id);
    const platform::Color& color = finished ? FINISHED_TEXT : UNFINISHED_TEXT;
    SetText(normal, "ChapterName", q.Title, &color);
    SetText(normal, "Desc", finished ? q.CompleteDesc : q.Desc, &color);
    SetActive(normal, "RewardTips", finished);
    SetSpriteName(normal->Find("StateSprite"), finished ? "Diamond" : "Lock3");
    SetText(normal, "DiamondCount", finished ? std::to_string(q.Reward) : "");
    SetSpriteName(item, finished ? "ItemBg2" : "ItemBg1");
    if (finished) {
        SetBar(normal, 1, "Get!");
        return;
    }
    const QuestTypeData* type = Quests().GetQuestTypeData(q.Type);
    // A hidden type keeps its real progress off the row, which reads 0/1 until the quest is
    // finished.
    if (type && type->IsHideQuest) {
        SetBar(normal, 0, "0/1");
        return;
    }
    int player = 0, condition = 0;
    Quests().GetCheckCondition(q.Id, player, condition);
    // A condition of 0 gives an empty bar instead of a division by zero; 3 of 12 gives 0.25 and
    // the text "3/12".
    float fill = condition > 0 ? static_cast<float>(player) / static_cast<float>(condition) : 0.f;
    SetBar(normal, fill, std::to_string(player) + "/" + std::to_string(condition));
}

void ZRKUIQuest::OnItemClick(platform::Node* item, int index) {
    if (index < 0 || index >= static_cast<int>(mQuestList.size())) return;
    ZRKAudioManager::Inst().PlaySound("Button");
    const QuestData& q = *mQuestList[static_cast<size_t>(index)];
    if (Quests().IsQuestReceivedReward(q.Id)) return;
    if (!Quests().IsQuestFinished(q.Id)) {
        ZRKUIManager::Inst().OpenUI(
            "CommonBoard", {q.Title, ZRKTools::Format("Complete quest \n and get {0} diamonds", q.Reward), "OK"});
        return;
    }
    Claim(item, q);
}

void ZRKUIQuest::Claim(platform::Node* item, const QuestData& quest) {
    mClaimedThisOpening = true;
    auto& ui = ZRKUIManager::Inst();
    // Input stays off until landed runs, so no second tap can claim during the flight. Each path
    // below has to end in landed, or the UI would stay locked.
    ui.EnableUIInput(false);
    // Claim and balance are booked before the animation, so the payout does not depend on it. The
    // increment sends no change event; landed raises it later.
    Quests().SaveQuestReceivedReward(quest.Id, true);
    ZRKPlayerData::Inst().IncDiamondWithoutMsg(quest.Reward);
    // Copied so that the lambda, which may run after this call has returned, does not hold the
    // quest reference.
    int reward = quest.Reward;
    auto landed = [this, reward] {
        ZRKAudioManager::Inst().PlaySound("GetReward");
        // With a balance of 150 after a reward of 30, the counter runs from 120 to 150.
        int current = ZRKPlayerData::Inst().mDiamond;
        ZRKEvent::DiamondChangeEvent()(current - reward, current);
        // Sorting again waits until now because it moves the claimed row, and the flight starts
        // from that row's sprite.
        RefreshList();
        ZRKUIManager::Inst().EnableUIInput(true);
    };
    platform::Node* from = item->Find("NormalNode/StateSprite");
    // Without a start or an end point there is no flight, so the payout completes at once and
    // input comes back on.
    if (!from || !mDiamondSprite) {
        landed();
        return;
    }
    ZRKCommAnimation::CollectEffect(from, from->WorldPosition(), mDiamondSprite->WorldPosition(), FLY_TIME,
                                    FLY_CTRL_OFFSET, landed);
}

void ZRKUIQuest::OnBackBtnClick() {
    Close();
    auto& manager = ZRKQuestManager::Inst();
    if (manager.mNeedGotoSelectLevel.empty()) return;
    // Copied and cleared before the screen opens, so a pending jump is used once and the next back
    // tap just closes.
    std::string level = manager.mNeedGotoSelectLevel;
    manager.mNeedGotoSelectLevel.clear();
    ZRKUIManager::Inst().OpenUI("SelectLevel", {ZRKLevelManager::GetLevelChapter(level)});
}

void ZRKUIQuest::OnDiamondBtnClick() {
    if (!ZRKUIManager::Inst().TryOpenUI("Recharge")) ZRKTools::LogWarning("Quest: the shop is not available");
}
