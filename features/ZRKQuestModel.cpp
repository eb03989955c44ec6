/*
 * Loads the quest tables into maps and answers for each quest how far the player is, whether it is
 * finished and whether its reward was claimed or its banner shown. Quest data lives in the map by
 * id; the lists by type hold pointers into that map, so both are filled and emptied together.
 * Progress is not kept here but read from the level and sign-in data at each question, while the
 * two flags are stored under a key made from the quest's id.
 */
#include "features/ZRKQuestModel.h"

#include "core/ZRKTools.h"
#include "features/ZRKSignCtrl.h"
#include "puzzle/Crop.h"
#include "puzzle/ZRKLevelModel.h"
#include "storage/GameConfigHelper.h"
#include "storage/ZRKDefSyncData.h"

namespace {
// Puts the id into the key's template: quest 12 gives quest_received12. Changing a template would
// orphan the flags already stored.
std::string Key(const char* key, int questId) { return ZRKTools::Format(key, questId); }
}  // namespace

platform::Task ZRKQuestModel::OnInit() {
    LoadQuestConfig();
    co_return;
}

void ZRKQuestModel::OnUnInit() {
    mQuestListWithTypeDic.clear();
    mQuestTypeDataDic.clear();
    mQuestDataDic.clear();
}

void ZRKQuestModel::LoadQuestConfig() { LoadQuestConfig(GameConfigHelper::Inst()); }

void ZRKQuestModel::LoadQuestConfig(const ZRKGameConfig& cfg) {
    // A reload starts from empty maps, or the lists would gain each quest twice. Pointers handed
    // out earlier by the getters are invalid from here on.
    OnUnInit();
    // The map sorts by id, so the order of the rows is kept apart: ids 7 and 3 in the table stay
    // 7, 3 in their list.
    std::vector<int> order;
    for (int i = 0; i < cfg.getListSize(QUEST_CFG); ++i) {
        QuestData q;
        q.Id = cfg.getIntValue(QUEST_CFG, "Id", i, 0);
        q.Type = static_cast<QuestType>(cfg.getIntValue(QUEST_CFG, "QuestType", i, 0));
        q.Condition1 = cfg.getIntValue(QUEST_CFG, "Condition1", i, 0);
        q.Condition2 = cfg.getIntValue(QUEST_CFG, "Condition2", i, 0);
        q.Reward = cfg.getIntValue(QUEST_CFG, "Reward", i, 0);
        q.Title = cfg.getStrValue(QUEST_CFG, "Title", i);
        q.Desc = cfg.getStrValue(QUEST_CFG, "Desc", i);
        q.CompleteDesc = cfg.getStrValue(QUEST_CFG, "CompleteDesc", i);
        // A second row of one id would leave the first's list entry pointing at replaced data.
        if (!mQuestDataDic.emplace(q.Id, q).second) {
            ZRKTools::LogError("QuestCfg: quest id {0} appears twice; row {1} is left out", q.Id, i);
            continue;
        }
        order.push_back(q.Id);
    }
    for (int id : order) {
        const QuestData& q = mQuestDataDic.at(id);
        // Pointers to elements of a std::map stay valid while others are added, so the lists may
        // keep them until the map is cleared.
        mQuestListWithTypeDic[q.Type].push_back(&q);
    }
    for (int i = 0; i < cfg.getListSize(QUEST_TYPE_CFG); ++i) {
        QuestTypeData t;
        t.Type = static_cast<QuestType>(cfg.getIntValue(QUEST_TYPE_CFG, "QuestType", i, 0));
        t.IsHideQuest = cfg.getIntValue(QUEST_TYPE_CFG, "IsHideQuest", i, 0) == 1;
        // Unlike a quest id, a type that appears twice takes its last row.
        mQuestTypeDataDic[t.Type] = t;
    }
}

const QuestData* ZRKQuestModel::GetQuestData(int questId) const {
    auto it = mQuestDataDic.find(questId);
    return it == mQuestDataDic.end() ? nullptr : &it->second;
}

const QuestTypeData* ZRKQuestModel::GetQuestTypeData(QuestType qt) const {
    auto it = mQuestTypeDataDic.find(qt);
    return it == mQuestTypeDataDic.end() ? nullptr : &it->second;
}

const std::vector<const QuestData*>* ZRKQuestModel::GetQuestListByType(QuestType qt) const {
    auto it = mQuestListWithTypeDic.find(qt);
    return it == mQuestListWithTypeDic.end() ? nullptr : &it->second;
}

void ZRKQuestModel::GetCheckCondition(int questId, int& player, int& condition) const {
    player = -1;
    condition = 0;
    const QuestData* q = GetQuestData(questId);
    if (!q) return;
    const ZRKLevelModel& level = ZRKLevelModel::Inst();
    // Condition1 is the target for most types. Where it selects a chapter or a crop instead, the
    // case below replaces the target with Condition2: a finish-level quest with 2 and 10 compares
    // ReadFinishLevel(2) with 10.
    condition = q->Condition1;
    switch (q->Type) {
    case QuestType::eMoveCount:
        player = level.ReadMoveCount();
        break;
    case QuestType::eFinishLevel:
        player = level.ReadFinishLevel(q->Condition1);
        condition = q->Condition2;
        break;
    case QuestType::eCollectCup:
        player = level.GetFinishChapterCount();
        break;
    case QuestType::eCumulativeLogin:
        // The longest streak counts, not the current one, so a missed day takes no progress away.
        player = ZRKSignCtrl::shared().ReadMaxContinuousSignDays();
        break;
    case QuestType::eUseHintCount:
        player = level.ReadUseHintCount();
        break;
    case QuestType::eCollectCropCount:
        player = level.ReadCollectCropCount(static_cast<Crop>(q->Condition1));
        condition = q->Condition2;
        break;
    default:
        ZRKTools::LogError("Error Type : {0}", static_cast<int>(q->Type));
        // Condition1 was copied in above; 0 keeps the target above the player's -1 even if the
        // table holds a negative value.
        condition = 0;
        break;
    }
}

bool ZRKQuestModel::IsQuestFinished(int questId) const {
    if (!GetQuestData(questId)) return false;
    int player = 0, condition = 0;
    GetCheckCondition(questId, player, condition);
    // Progress past the target still counts: with a target of 5, 4 is unfinished, 5 and 6 are
    // finished.
    return player >= condition;
}

bool ZRKQuestModel::HasUnclaimedReward() const {
    // The first finished quest that is still unclaimed settles the answer.
    for (const auto& [id, q] : mQuestDataDic)
        if (!IsQuestReceivedReward(id) && IsQuestFinished(id)) return true;
    return false;
}

bool ZRKQuestModel::ReadQuestReceivedReward(int questId) const {
    // A quest without an entry reads as unclaimed, so one newly added to the table needs no
    // set-up.
    return ZRKDefSyncData::shared().getBoolDataByKey(Key(QUEST_RECEIVED_KEY, questId), false);
}

void ZRKQuestModel::SaveQuestReceivedReward(int questId, bool isReceived) {
    ZRKDefSyncData::shared().setBoolDataByKey(Key(QUEST_RECEIVED_KEY, questId), isReceived);
}

bool ZRKQuestModel::ReadQuestTipsFlag(int questId) const {
    return ZRKDefSyncData::shared().getBoolDataByKey(Key(QUEST_TIPS_FLAG_KEY, questId), false);
}

void ZRKQuestModel::SaveQuestTipsFlag(int questId, bool hasTips) {
    ZRKDefSyncData::shared().setBoolDataByKey(Key(QUEST_TIPS_FLAG_KEY, questId), hasTips);
}
