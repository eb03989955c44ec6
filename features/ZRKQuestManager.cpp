/*
 * Listens to game events and looks for a quest that the event has just completed, among the quests
 * of the matching type. Moves and hints are counted in memory between LevelStart and LevelEnd and
 * written back when the level ends or a quest reaches its target; the other handlers use the
 * event's value or the quest model's stored progress. A match goes through TipFirst to
 * ShowQuestTips, which stores the banner flag and opens the banner.
 */
#include "features/ZRKQuestManager.h"

#include "core/ZRKEvent.h"
#include "features/ZRKQuestModel.h"
#include "puzzle/ZRKLevelManager.h"
#include "puzzle/ZRKLevelModel.h"
#include "ui/ZRKUIManager.h"

namespace {
ZRKQuestModel& Quests() { return ZRKQuestModel::Inst(); }
ZRKLevelModel& Levels() { return ZRKLevelModel::Inst(); }
constexpr const char* BANNER = "QuestCompleteTips";
// Quests whose counter is not the event's own value: finished by now and never announced.
bool FinishedWithoutBanner(const QuestData& q) {
    // Progress comes from the quest model, so the new crop or chapter has to be stored before its
    // event is raised.
    return ZRKQuestModel::Inst().IsQuestFinished(q.Id) && !ZRKQuestModel::Inst().IsQuestTipsShown(q.Id);
}
}  // namespace

platform::Task ZRKQuestManager::OnInit() {
    mMoveCount = Levels().ReadMoveCount();
    BindEvent();
    co_return;
}

void ZRKQuestManager::BindEvent() {
    UnBindEvent();  // a second start-up subscribes once
    ZRKEvent::PieceMove().Add(this, &ZRKQuestManager::OnPieceMove);
    ZRKEvent::FirstFinishLevel().Add(this, &ZRKQuestManager::OnFirstFinishLevel);
    ZRKEvent::UseHint().Add(this, &ZRKQuestManager::OnUseHint);
    ZRKEvent::CumulativeLoginChange().Add(this, &ZRKQuestManager::OnCumulativeLoginChange);
    ZRKEvent::CollectCropChange().Add(this, &ZRKQuestManager::OnCollectCropChange);
    ZRKEvent::FinishChapter().Add(this, &ZRKQuestManager::OnFinishChapter);
}

void ZRKQuestManager::UnBindEvent() {
    ZRKEvent::PieceMove().Remove(this, &ZRKQuestManager::OnPieceMove);
    ZRKEvent::FirstFinishLevel().Remove(this, &ZRKQuestManager::OnFirstFinishLevel);
    ZRKEvent::UseHint().Remove(this, &ZRKQuestManager::OnUseHint);
    ZRKEvent::CumulativeLoginChange().Remove(this, &ZRKQuestManager::OnCumulativeLoginChange);
    ZRKEvent::CollectCropChange().Remove(this, &ZRKQuestManager::OnCollectCropChange);
    ZRKEvent::FinishChapter().Remove(this, &ZRKQuestManager::OnFinishChapter);
}

void ZRKQuestManager::LevelStart(const std::string&) {
    // The stored counts replace those in memory, so anything counted since the last save is
    // dropped here.
    mMoveCount = Levels().ReadMoveCount();
    mUseHintCount = Levels().ReadUseHintCount();
}

void ZRKQuestManager::LevelEnd(const std::string&) {
    // Writes only a count that has changed since it was last stored.
    if (mMoveCount != Levels().ReadMoveCount()) Levels().SaveMoveCount(mMoveCount);
    if (mUseHintCount != Levels().ReadUseHintCount()) Levels().SaveUseHintCount(mUseHintCount);
}

void ZRKQuestManager::TraverseQuestByType(QuestType qt, const QuestDelegate& callback) const {
    const auto* list = Quests().GetQuestListByType(qt);
    // A type without quests or an empty callback visits nothing.
    if (!list || !callback) return;
    for (const QuestData* q : *list)
        if (!callback(*q)) return;
}

void ZRKQuestManager::TipFirst(QuestType qt, const std::function<bool(const QuestData&)>& test) {
    TraverseQuestByType(qt, [&](const QuestData& q) {
        // True means go on: a claimed quest or a failed test moves to the next one, and the first
        // match returns false to end the walk.
        if (Quests().IsQuestReceivedReward(q.Id) || !test(q)) return true;
        ShowQuestTips(q.Id);
        return false;
    });
}

void ZRKQuestManager::ShowQuestTips(int questId) {
    // The flag is stored before the test for an open banner, so it is set even when this quest
    // opens none.
    Quests().SaveQuestTipsFlag(questId, true);
    auto& ui = ZRKUIManager::Inst();
    if (ui.IsOpen(BANNER)) return;
    ui.OpenUI(BANNER, {questId});
}

void ZRKQuestManager::OnPieceMove(int) {
    ++mMoveCount;
    TipFirst(QuestType::eMoveCount, [this](const QuestData& q) {
        // Equality makes the banner a one-time matter without looking at the flag: a target of 100
        // matches on move 100 and no longer on move 101.
        if (q.Condition1 != mMoveCount) return false;
        // The quest model judges progress by the stored count, so it is saved now, or the quest
        // would be announced but still read as unfinished until the level ends.
        Levels().SaveMoveCount(mMoveCount);
        return true;
    });
}

void ZRKQuestManager::OnUseHint() {
    ++mUseHintCount;
    TipFirst(QuestType::eUseHintCount, [this](const QuestData& q) {
        // As with moves, only the hint that lands exactly on the target counts; the flag also
        // rules out a quest announced before.
        if (Quests().IsQuestTipsShown(q.Id) || q.Condition1 != mUseHintCount) return false;
        Levels().SaveUseHintCount(mUseHintCount);
        return true;
    });
}

void ZRKQuestManager::OnFirstFinishLevel(const std::string& levelId) {
    int chapter = ZRKLevelManager::GetLevelChapter(levelId);
    int number = ZRKLevelManager::GetLevelNum(levelId);
    TipFirst(QuestType::eFinishLevel, [&](const QuestData& q) {
        // Condition1 is the chapter and Condition2 the level number in it: a quest with 2 and 5 is
        // announced by level 5 of chapter 2, not by level 6.
        return !Quests().IsQuestTipsShown(q.Id) && q.Condition1 == chapter && q.Condition2 == number;
    });
}

void ZRKQuestManager::OnCumulativeLoginChange(int cumulativeLoginDays) {
    TipFirst(QuestType::eCumulativeLogin, [&](const QuestData& q) {
        return !Quests().IsQuestTipsShown(q.Id) && q.Condition1 == cumulativeLoginDays;
    });
}

void ZRKQuestManager::OnCollectCropChange() { TipFirst(QuestType::eCollectCropCount, FinishedWithoutBanner); }

void ZRKQuestManager::OnFinishChapter(int) { TipFirst(QuestType::eCollectCup, FinishedWithoutBanner); }
