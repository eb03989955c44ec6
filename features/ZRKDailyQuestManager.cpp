/*
 * Tracks the daily challenge in play through one id, where 0 means none. StartDaily sets it and
 * opens the level; EndDaily records the finish and CancelDaily does not, but both close the level
 * screen and reset the id. The getters answer empty or null while no challenge runs.
 */
#include "features/ZRKDailyQuestManager.h"

#include "features/ZRKDailyQuestModel.h"
#include "puzzle/ZRKLevelManager.h"
#include "ui/ZRKUIManager.h"

std::string ZRKDailyQuestManager::GetCurDailyLevel() const {
    return IsStartingDailyQuest() ? ZRKDailyQuestModel::Inst().GetDailyLevel(mDailyId) : std::string();
}

const DailyQuestData* ZRKDailyQuestManager::GetDailyQuestData() const {
    return IsStartingDailyQuest() ? ZRKDailyQuestModel::Inst().GetDailyQuestData(mDailyId) : nullptr;
}

void ZRKDailyQuestManager::StartDaily(int dailyId) {
    std::string level = ZRKDailyQuestModel::Inst().GetDailyLevel(dailyId);
    if (level.empty()) return;
    mDailyId = dailyId;
    ZRKLevelManager::Inst().EnterLevel(level);
}

void ZRKDailyQuestManager::EndDaily() {
    if (!IsStartingDailyQuest()) return;
    // The copy keeps the id usable for UpdateItem even if closing the screen resets mDailyId.
    int id = mDailyId;
    ZRKDailyQuestModel::Inst().SaveDailyState(id, true);
    auto& ui = ZRKUIManager::Inst();
    ui.CloseUI("Level");
    if (ui.IsOpen("DailyQuest")) ui.CallUIMethod("DailyQuest", "UpdateItem", {id});
    mDailyId = 0;
}

void ZRKDailyQuestManager::CancelDaily() {
    if (!IsStartingDailyQuest()) return;
    ZRKUIManager::Inst().CloseUI("Level");
    mDailyId = 0;
}
