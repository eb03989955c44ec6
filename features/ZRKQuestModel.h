#pragma once
#include <map>
#include <vector>

#include "core/ZRKIModule.h"
#include "features/QuestData.h"
#include "features/QuestTypeData.h"
#include "platform/Singleton.h"

class ZRKGameConfig;

// The configured quests, their progress against their targets and the claimed and banner
// flags of each.
class ZRKQuestModel : public ZRKIModule, public platform::Singleton<ZRKQuestModel> {
public:
    static constexpr const char* QUEST_CFG = "QuestCfg";
    static constexpr const char* QUEST_TYPE_CFG = "QuestTypeCfg";
    static constexpr const char* QUEST_RECEIVED_KEY = "quest_received{0}";
    static constexpr const char* QUEST_TIPS_FLAG_KEY = "QuestTipsFlag{0}";

    platform::Task OnInit() override;
    void OnUnInit() override;

    void LoadQuestConfig();
    void LoadQuestConfig(const ZRKGameConfig& cfg);

    const QuestData* GetQuestData(int questId) const;
    const std::map<int, QuestData>& GetAllQuest() const { return mQuestDataDic; }
    const QuestTypeData* GetQuestTypeData(QuestType qt) const;
    // In configuration order; nullptr for a type without quests.
    const std::vector<const QuestData*>* GetQuestListByType(QuestType qt) const;
    int GetQuestCount() const { return static_cast<int>(mQuestDataDic.size()); }

    // The quest's progress and its target; an unknown type gives -1 and 0, so never finishes.
    void GetCheckCondition(int questId, int& player, int& condition) const;
    bool IsQuestFinished(int questId) const;
    bool HasUnclaimedReward() const;

    bool IsQuestReceivedReward(int questId) const { return ReadQuestReceivedReward(questId); }
    bool ReadQuestReceivedReward(int questId) const;
    void SaveQuestReceivedReward(int questId, bool isReceived);
    bool IsQuestTipsShown(int questId) const { return ReadQuestTipsFlag(questId); }
    bool ReadQuestTipsFlag(int questId) const;
    void SaveQuestTipsFlag(int questId, bool hasTips);

private:
    friend class platform::Singleton<ZRKQuestModel>;
    ZRKQuestModel() = default;

    std::map<int, QuestData> mQuestDataDic;
    std::map<QuestType, QuestTypeData> mQuestTypeDataDic;
    std::map<QuestType, std::vector<const QuestData*>> mQuestListWithTypeDic;
};
