#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/ZRKIModule.h"
#include "features/DailyQuestData.h"
#include "platform/Singleton.h"

class ZRKGameConfig;

// The daily challenges: each day one level per challenge, chosen among the levels of its piece
// counts and not repeated until all of them were used; and whether each was finished today.
class ZRKDailyQuestModel : public ZRKIModule, public platform::Singleton<ZRKDailyQuestModel> {
public:
    static constexpr const char* DAILY_QUEST_CFG = "DailyQuestCfg";
    static constexpr const char* DAILY_DATE_KEY = "daily_date";
    static constexpr const char* DAILY_USED_LEVEL_KEY = "daily_used_level{0}";
    static constexpr const char* DAILY_STATE_KEY = "daily_state{0}";

    platform::Task OnInit() override;
    void OnUnInit() override { mDailyQuestDataDic.clear(); }

    void LoadConfig();
    void LoadConfig(const ZRKGameConfig& cfg);
    // At start-up: today's levels as chosen earlier today, or a new choice.
    void InitDailyLevels();
    void FindDailyLevels();
    // New levels and no finished marks; part of the new-day work.
    void RefreshDailyLevel();
    void HandleDateChange() { RefreshDailyLevel(); }

    std::string GetDailyLevel(int dailyQuestId) const;
    const DailyQuestData* GetDailyQuestData(int dailyId) const;
    const std::map<int, DailyQuestData>& GetDailyQuestDataDic() const { return mDailyQuestDataDic; }
    int GetDailyCount() const { return static_cast<int>(mDailyQuestDataDic.size()); }

    bool IsDailyQuestFinish(int id) const { return ReadDailyState(id); }
    bool ReadDailyState(int id) const;
    void SaveDailyState(int id, bool state);
    std::string ReadAlreadyUsedLevel(int dailyQuestId) const;
    void SaveAlreadyUsedLevel(int dailyQuestId, const std::string& levels);
    int ReadDailyDate() const;
    void SaveDailyDate(int date);

private:
    friend class platform::Singleton<ZRKDailyQuestModel>;
    ZRKDailyQuestModel() = default;
    std::vector<std::string> Candidates(const DailyQuestData& data) const;

    std::map<int, DailyQuestData> mDailyQuestDataDic;
    std::map<int, std::string> mDailyLevelDic;
};
