// ZRKLevelModel: the player's progress through the levels and the counters other features read.
#include <algorithm>
#include <charconv>

#include "core/ZRKEvent.h"
#include "core/ZRKHelper.h"
#include "core/ZRKTools.h"
#include "features/ZRKReporter.h"
#include "puzzle/ZRKLevelModel.h"
#include "shell/ZRKDateModel.h"
#include "storage/ZRKDefSyncData.h"

namespace {

// A single access point: the counters below go through ReadInt, SaveInt and IncInt, and the
// unlocked chapters use the same store as text.
ZRKDefSyncData& Store() { return ZRKDefSyncData::shared(); }

// A counter that was never written reads as defVal, so a new player's counters start at 0 without
// a setup step.
int ReadInt(const std::string& key, int defVal = 0) { return Store().getIntDataByKey(key, defVal); }
void SaveInt(const std::string& key, int value) { Store().setIntDataByKey(key, value); }
// Builds one key per chapter, level or crop from a shared pattern. Readers and writers of a
// counter must pass the same pattern and argument type, or they address different entries.
template <typename T>
std::string Key(const char* pattern, const T& arg) {
    return ZRKTools::Format(pattern, arg);
}
// A stored counter may already sit at the limit (or be edited there): it stops, never wraps.
void IncInt(const std::string& key, int inc) {
    int value = ReadInt(key);
    // AddClamped changes value in place and reports false when the sum did not fit. The clamped
    // value is still saved below, so the counter rests at its limit.
    if (!ZRKHelper::AddClamped(value, inc)) ZRKTools::LogError("Counter {0} is at its limit; {1} not added", key, inc);
    SaveInt(key, value);
}

}  // namespace

// Rebuilds the list from text such as "1|2|5". A malformed entry is logged and skipped while the
// rest still load; the next UnlockChapter then writes the text without it.
void ZRKLevelModel::LoadUnlockChapter() {
    mUnlockChapterList.clear();
    std::string text = ReadUnlockChapter();
    size_t start = 0;
    while (start < text.size()) {
        // The last entry has no '|' after it: find returns npos and min turns that into the end of
        // the text.
        size_t end = std::min(text.find('|', start), text.size());
        int chapter = 0;
        auto [ptr, ec] = std::from_chars(text.data() + start, text.data() + end, chapter);
        // Both tests are needed: "3x" parses as 3 but stops before the end, and an empty entry, as
        // between the bars of "1||2", fails to parse.
        if (ec == std::errc() && ptr == text.data() + end) {
            mUnlockChapterList.push_back(chapter);
        } else {
            ZRKTools::LogError("malformed unlocked chapter \"{0}\" in {1}", text.substr(start, end - start),
                               UNLOCK_CHAPTER_KEY);
        }
        // Steps over the separator. After the last entry start lies beyond the text and the loop
        // ends, so a trailing '|' adds no empty entry.
        start = end + 1;
    }
}

// ---- finished levels ----

bool ZRKLevelModel::IsLevelFinish(const std::string& levelId) const {
    // Progress is one number per chapter, not a flag per level: with 3 stored, levels 1 to 3 count
    // as finished and level 4 does not. An unknown level is unfinished.
    const LevelData* level = GetLevelData(levelId);
    return level && ReadFinishLevel(level->ChapterId) >= level->LevelNum;
}

void ZRKLevelModel::IncFinishLevel(const std::string& levelId) {
    const LevelData* level = GetLevelData(levelId);
    if (!level) {
        ZRKTools::LogError("IncFinishLevel: unknown level {0}", levelId);
        return;
    }
    int chapterId = level->ChapterId;
    int finished = ReadFinishLevel(chapterId);
    // A replayed level stops here, so it earns no second flower and raises no event.
    if (finished >= level->LevelNum) return;
    SaveFinishLevel(chapterId, finished + 1);
    IncLevelFlower(chapterId, 1);
    // Raised after the count and the flower are stored, so listeners already read the new values.
    ZRKEvent::FirstFinishLevel()(levelId);
    const ChapterData* chapter = GetChapterData(chapterId);
    if (chapter && level->LevelNum == chapter->LevelCount) ZRKEvent::FinishChapter()(chapterId);
}

int ZRKLevelModel::ReadFinishLevel(int chapterId) const { return ReadInt(Key(FINISH_CHAPTER_LEVEL_KEY, chapterId)); }

void ZRKLevelModel::SaveFinishLevel(int chapterId, int count) {
    SaveInt(Key(FINISH_CHAPTER_LEVEL_KEY, chapterId), count);
}

// A chapter missing from the catalogue is never finished, whatever is stored for it.
bool ZRKLevelModel::IsChapterFinish(int chapterId) const {
    const ChapterData* chapter = GetChapterData(chapterId);
    return chapter && ReadFinishLevel(chapterId) >= chapter->LevelCount;
}

int ZRKLevelModel::GetFinishChapterCount() const {
    // Nothing is cached: each catalogue chapter reads its stored count again on every call.
    return static_cast<int>(std::count_if(mChapterDataDic.begin(), mChapterDataDic.end(),
                                          [this](const auto& entry) { return IsChapterFinish(entry.first); }));
}

// ---- flowers ----

void ZRKLevelModel::IncLevelFlower(int chapterId, int incCount) {
    // The chapter's counter and the total rise together. The Save methods below set just one of
    // the two, so a caller that overwrites one must keep the other in step.
    IncInt(Key(CHAPTER_FLOWER_KEY, chapterId), incCount);
    IncInt(LEVEL_TOTAL_FLOWER_KEY, incCount);
}

int ZRKLevelModel::ReadChapterFlower(int chapterId) const { return ReadInt(Key(CHAPTER_FLOWER_KEY, chapterId)); }

void ZRKLevelModel::SaveChapterFlower(int chapterId, int count) { SaveInt(Key(CHAPTER_FLOWER_KEY, chapterId), count); }

void ZRKLevelModel::SaveTotalFlower(int count) { SaveInt(LEVEL_TOTAL_FLOWER_KEY, count); }

// ---- chapter unlocking ----

bool ZRKLevelModel::IsChapterUnlock(int chapterId) {
    // Despite its form this is not a plain query: a locked chapter whose flower condition is now
    // met gets unlocked and stored on the way. Once listed, it stays unlocked even if the total or
    // the condition changes later.
    if (std::find(mUnlockChapterList.begin(), mUnlockChapterList.end(), chapterId) != mUnlockChapterList.end())
        return true;
    const ChapterData* chapter = GetChapterData(chapterId);
    if (!chapter || ReadTotalFlower() < chapter->UnlockCondition) return false;
    UnlockChapter(chapterId);
    return true;
}

// Returns true only when the chapter was newly added; a chapter already listed is neither
// duplicated nor saved again.
bool ZRKLevelModel::UnlockChapter(int chapter) {
    if (std::find(mUnlockChapterList.begin(), mUnlockChapterList.end(), chapter) != mUnlockChapterList.end())
        return false;
    mUnlockChapterList.push_back(chapter);
    // The whole list is written anew in unlock order, in the form LoadUnlockChapter reads: {1, 2}
    // plus chapter 3 gives "1|2|3", with no bar at either end.
    std::string text;
    for (int id : mUnlockChapterList) {
        if (!text.empty()) text += '|';
        text += std::to_string(id);
    }
    SaveUnlockChapter(text);
    return true;
}

void ZRKLevelModel::ReportUnlockData(int unlockChapter) {
    ReportRechargeInfo info;
    info.Star = ReadTotalFlower();
    info.UnlockChapter = unlockChapter;
    ZRKReporter::Inst().ReportRecharge(info);
}

// Nothing stored yields empty text, which LoadUnlockChapter turns into an empty list.
std::string ZRKLevelModel::ReadUnlockChapter() const { return Store().getStrDataByKey(UNLOCK_CHAPTER_KEY, ""); }

void ZRKLevelModel::SaveUnlockChapter(const std::string& chapters) {
    Store().setStrDataByKey(UNLOCK_CHAPTER_KEY, chapters);
}

// ---- quits of unfinished levels ----

void ZRKLevelModel::IncQuitLevelCount(const std::string& levelId) { IncInt(Key(QUIT_LEVEL_COUNT_KEY, levelId), 1); }

int ZRKLevelModel::ReadQuitLevelCount(const std::string& levelId) const {
    return ReadInt(Key(QUIT_LEVEL_COUNT_KEY, levelId));
}

void ZRKLevelModel::SaveQuitLevelCount(const std::string& levelId, int count) {
    SaveInt(Key(QUIT_LEVEL_COUNT_KEY, levelId), count);
}

// Kept under a key of its own, so leaving the app and quitting a level are counted separately.
void ZRKLevelModel::IncHomeQuitLevelCount(const std::string& levelId) {
    IncInt(Key(HOME_QUIT_LEVEL_COUNT_KEY, levelId), 1);
}

int ZRKLevelModel::ReadHomeQuitLevelCount(const std::string& levelId) const {
    return ReadInt(Key(HOME_QUIT_LEVEL_COUNT_KEY, levelId));
}

void ZRKLevelModel::SaveHomeQuitLevelCount(const std::string& levelId, int count) {
    SaveInt(Key(HOME_QUIT_LEVEL_COUNT_KEY, levelId), count);
}

// ---- cumulative counters ----

int ZRKLevelModel::ReadMoveCount() const { return ReadInt(LEVEL_MOVE_COUNT_KEY); }
void ZRKLevelModel::SaveMoveCount(int moveCount) { SaveInt(LEVEL_MOVE_COUNT_KEY, moveCount); }
int ZRKLevelModel::ReadUseHintCount() const { return ReadInt(LEVEL_HINT_COUNT_KEY); }
void ZRKLevelModel::SaveUseHintCount(int useCount) { SaveInt(LEVEL_HINT_COUNT_KEY, useCount); }

void ZRKLevelModel::IncCollectCropCount(Crop crop, int incCount) {
    // The enum's numeric value is part of the key, so renumbering Crop would attach stored counts
    // to other crops.
    IncInt(Key(COLLECT_CROP_KEY, static_cast<int>(crop)), incCount);
}

int ZRKLevelModel::ReadCollectCropCount(Crop crop) const {
    return ReadInt(Key(COLLECT_CROP_KEY, static_cast<int>(crop)));
}

void ZRKLevelModel::SaveCollectCropCount(Crop crop, int count) {
    SaveInt(Key(COLLECT_CROP_KEY, static_cast<int>(crop)), count);
}

// ---- levels solved per day ----

void ZRKLevelModel::IncPlayerLevelCountToday() { IncInt(LEVEL_COUNT_TODAY_KEY, 1); }
int ZRKLevelModel::ReadPlayLevelCountToday() const { return ReadInt(LEVEL_COUNT_TODAY_KEY); }
void ZRKLevelModel::SavePlayLevelCountToday(int count) { SaveInt(LEVEL_COUNT_TODAY_KEY, count); }
// Its own default stands until the first day change stores a real count.
int ZRKLevelModel::ReadPlayLevelCountLast() const { return ReadInt(LEVEL_COUNT_LAST_KEY, LEVEL_COUNT_LAST_DEFAULT); }
void ZRKLevelModel::SavePlayLevelCountLast(int count) { SaveInt(LEVEL_COUNT_LAST_KEY, count); }

// Moves the day's count to "last" and starts again at zero: with 7 today and 3 last, a new day
// leaves 0 and 7. After a pause of several days, "last" is the count of the last recorded day, not
// of yesterday.
void ZRKLevelModel::CheckDateChange() {
    int today = ZRKHelper::getCurDateValue();
    // A repeated call on the same day, or a clock set back, changes nothing.
    if (ReadLastRecordLevelCountDate() >= today) return;
    SaveLastRecordLevelCountDate(today);
    // Must come before the reset below, which would otherwise wipe the count being carried over.
    SavePlayLevelCountLast(ReadPlayLevelCountToday());
    SavePlayLevelCountToday(0);
}

void ZRKLevelModel::InitDailyCounters() {
    // Covers a day change while the game is running; the check below covers one that happened
    // between two starts.
    ZRKDateModel::Inst().SetNewDayWork(NewDayStep::eLevels, [] { ZRKLevelModel::Inst().CheckDateChange(); });
    // A first start has no earlier day to roll over; it only starts counting today.
    if (ReadLastRecordLevelCountDate() == 0)
        SaveLastRecordLevelCountDate(ZRKHelper::getCurDateValue());
    else
        CheckDateChange();
}

// The 0 read when no date is stored is how InitDailyCounters recognises a first start.
int ZRKLevelModel::ReadLastRecordLevelCountDate() const { return ReadInt(LAST_CALC_TOTAL_TIMES_DATE_KEY); }
void ZRKLevelModel::SaveLastRecordLevelCountDate(int date) { SaveInt(LAST_CALC_TOTAL_TIMES_DATE_KEY, date); }

// ---- early play time ----

int ZRKLevelModel::ReadPlayTimeSinceInstallDay3() const { return ReadInt(PLAY_TIME_SINCE_INSTALL_DAY3_KEY); }
void ZRKLevelModel::SavePlayTimeSinceInstallDay3(int seconds) { SaveInt(PLAY_TIME_SINCE_INSTALL_DAY3_KEY, seconds); }
