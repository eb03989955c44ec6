#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ZRKIModule.h"
#include "platform/Singleton.h"
#include "puzzle/ChapterData.h"
#include "puzzle/CropData.h"
#include "puzzle/LevelAnimationABTestData.h"
#include "puzzle/LevelData.h"
#include "puzzle/LevelMapScaleTestData.h"
#include "puzzle/ObstacleData.h"
#include "puzzle/ZRKHexaInfo.h"
#include "puzzle/ZRKPieceInfo.h"

class ZRKGameConfig;

// The level catalogue, the per-level board and round documents, and this player's A/B
// variants of the level presentation. Records are owned here and read-only for callers.
class ZRKLevelModel : public ZRKIModule, public platform::Singleton<ZRKLevelModel> {
public:
    static constexpr const char* LEVEL_CONFIG_FILE = "Data/LevelConfig.bytes";
    static constexpr const char* LEVEL_ANI_AB_TEST_KEY = "level_ani_ab_test";
    static constexpr const char* LEVEL_MAP_SCALE_TEST_KEY = "level_map_scale_test";
    static constexpr const char* LEVEL_TOTAL_FLOWER_KEY = "level_total_flower";

    platform::Task OnInit() override;
    void OnUnInit() override;

    // ---- catalogue ----
    void LoadLevelConfig();
    const LevelData* GetLevelData(const std::string& levelId) const;
    const ChapterData* GetChapterData(int chapterId) const;
    const CropData* GetCropData(Crop crop) const;
    const std::vector<const LevelData*>* GetChapterLevels(int chapterId) const;
    int GetChapterCount() const { return static_cast<int>(mChapterLevelsDic.size()); }
    const std::map<int, ChapterData>& GetAllChapter() const { return mChapterDataDic; }
    const std::vector<const ChapterData*>* GetChapterList(ChapterCategory category) const;
    std::string GetNextLevel(const std::string& levelId) const;
    // The level's number counted through the chapters in order, the tutorial's chapter left out,
    // so no two levels a player meets share a number; a tutorial level keeps its own.
    int GetPlayerLevelNumber(const std::string& levelId) const;
    const std::vector<std::string>* GetPieceCountLevelList(int pieceCount) const;
    std::vector<std::string> GetAllLevelId() const;
    int GetHintDiamond() const { return mHintDiamond; }

    // ---- per-level documents ----
    std::vector<ZRKHexaInfo> LoadMapSetting(const std::string& mapId, int& mapRow, int& mapCol) const;
    // The same from a document already open; levelId only names the level in messages.
    static std::vector<ZRKHexaInfo> ReadMapSetting(const ZRKGameConfig& cfg, int& mapRow, int& mapCol);
    static std::map<PiecesType, std::vector<ZRKPieceInfo>> ReadRoundSetting(const ZRKGameConfig& cfg,
                                                                            const std::string& levelId,
                                                                            std::vector<ObstacleData>& obstacleList);
    static ZRKPieceInfo ReadPieceData(const ZRKGameConfig& reader, const std::string& cfgName, int line);
    std::map<PiecesType, std::vector<ZRKPieceInfo>> LoadRoundSetting(const std::string& levelId,
                                                                     std::vector<ObstacleData>& obstacleList) const;

    // ---- A/B variants ----
    int GetLevelAniStartIdx() const { return mLevelAniTestData ? mLevelAniTestData->StartIdx : 1; }
    const LevelAnimationABTestData* GetLevelAniABTestData() const { return mLevelAniTestData; }
    const LevelMapScaleTestData* GetMapScaleTestData() const { return mLevelMapScaleTestData; }
    void AssignABTests();
    int ReadLevelAniTestId() const;
    // Both make the variant current at once; an id that names no variant changes nothing.
    void SaveLevelAniTestId(int id);
    void SaveMapScaleTestId(int id);
    int ReadTotalFlower() const;

    // Vector texts: "x,y" or "x,y,z" with "." as the decimal point; malformed text fails the assert.
    static platform::Vec3 ParseVector(const std::string& text, int minComponents);
    static std::vector<platform::Vec3> ParseVectorList(const std::string& text, int minComponents);

    // ---- progress: finished levels, flowers, unlocks and counters (ZRKLevelModelProgress.cpp) ----
    static constexpr const char* FINISH_CHAPTER_LEVEL_KEY = "level_finish_chapter_level{0}";
    static constexpr const char* CHAPTER_FLOWER_KEY = "level_chapter_flower{0}";
    static constexpr const char* UNLOCK_CHAPTER_KEY = "level_unlock_chapter";
    static constexpr const char* QUIT_LEVEL_COUNT_KEY = "quit_level_count_{0}";
    static constexpr const char* HOME_QUIT_LEVEL_COUNT_KEY = "home_quit_level_count_{0}";
    static constexpr const char* LEVEL_MOVE_COUNT_KEY = "level_move_count";
    static constexpr const char* LEVEL_HINT_COUNT_KEY = "level_hint_count";
    static constexpr const char* COLLECT_CROP_KEY = "collect_crop{0}";
    static constexpr const char* LEVEL_COUNT_TODAY_KEY = "level_count_today";
    static constexpr const char* LEVEL_COUNT_LAST_KEY = "level_count_last";
    static constexpr int LEVEL_COUNT_LAST_DEFAULT = 8;
    static constexpr const char* LAST_CALC_TOTAL_TIMES_DATE_KEY = "LastCalcTotalTimesDate";
    static constexpr const char* PLAY_TIME_SINCE_INSTALL_DAY3_KEY = "play_time_since_install_day3";

    // Reads "level_unlock_chapter" into mUnlockChapterList; part of initialisation.
    void LoadUnlockChapter();

    bool IsLevelFinish(const std::string& levelId) const;
    // Records a first finish: finished count, one flower, FirstFinishLevel and, on the last
    // level of the chapter, FinishChapter. A level already finished changes nothing.
    void IncFinishLevel(const std::string& levelId);
    int ReadFinishLevel(int chapterId) const;
    void SaveFinishLevel(int chapterId, int count);
    bool IsChapterFinish(int chapterId) const;
    int GetFinishChapterCount() const;

    void IncLevelFlower(int chapterId, int incCount);
    int ReadChapterFlower(int chapterId) const;
    void SaveChapterFlower(int chapterId, int count);
    void SaveTotalFlower(int count);

    // Unlocks for free, and for good, once enough flowers were earned.
    bool IsChapterUnlock(int chapterId);
    // True when newly unlocked.
    bool UnlockChapter(int chapter);
    // Reports a chapter unlocked with diamonds as a purchase of nothing.
    void ReportUnlockData(int unlockChapter);
    std::string ReadUnlockChapter() const;
    void SaveUnlockChapter(const std::string& chapters);
    const std::vector<int>& GetUnlockChapterList() const { return mUnlockChapterList; }

    void IncQuitLevelCount(const std::string& levelId);
    int ReadQuitLevelCount(const std::string& levelId) const;
    void SaveQuitLevelCount(const std::string& levelId, int count);
    void IncHomeQuitLevelCount(const std::string& levelId);
    int ReadHomeQuitLevelCount(const std::string& levelId) const;
    void SaveHomeQuitLevelCount(const std::string& levelId, int count);

    int ReadMoveCount() const;
    void SaveMoveCount(int moveCount);
    int ReadUseHintCount() const;
    void SaveUseHintCount(int useCount);

    void IncCollectCropCount(Crop crop, int incCount);
    int ReadCollectCropCount(Crop crop) const;
    void SaveCollectCropCount(Crop crop, int count);

    void IncPlayerLevelCountToday();
    int ReadPlayLevelCountToday() const;
    void SavePlayLevelCountToday(int count);
    int ReadPlayLevelCountLast() const;
    void SavePlayLevelCountLast(int count);
    // On the first call of a new day: today's count becomes the last day's, today's restarts.
    void CheckDateChange();
    // Puts the roll-over into the new-day work and catches up a day passed since the last run.
    void InitDailyCounters();
    int ReadLastRecordLevelCountDate() const;
    void SaveLastRecordLevelCountDate(int date);

    int ReadPlayTimeSinceInstallDay3() const;
    void SavePlayTimeSinceInstallDay3(int seconds);

private:
    friend class platform::Singleton<ZRKLevelModel>;
    ZRKLevelModel() = default;

    std::map<std::string, LevelData> mLevelDataDic;
    std::vector<std::string> mLevelOrder;  // "LevelCfg" row order
    std::map<int, std::vector<const LevelData*>> mChapterLevelsDic;
    std::map<int, ChapterData> mChapterDataDic;
    std::map<ChapterCategory, std::vector<const ChapterData*>> mCategoryDic;
    std::map<Crop, CropData> mCropDataDic;
    std::map<int, std::vector<std::string>> mPieceCountLevelDic;
    std::map<int, LevelAnimationABTestData> mLevelAniAbTestDic;
    std::map<int, LevelMapScaleTestData> mLevelMapScaleTestDic;
    std::vector<int> mLevelAniOrder, mLevelMapScaleOrder;  // variant ids in table order, for the draw
    const LevelAnimationABTestData* mLevelAniTestData = nullptr;
    const LevelMapScaleTestData* mLevelMapScaleTestData = nullptr;
    int mHintDiamond = 5;

    // ---- progress ----
    std::vector<int> mUnlockChapterList;  // unlock order
};
