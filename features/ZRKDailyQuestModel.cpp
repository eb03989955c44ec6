/*
 * Picks one level per configured challenge for each day and keeps the choice, the date and the
 * finished marks in the synced store. Start-up loads the configuration, then either restores
 * today's levels or draws new ones, depending on the stored date. The used-level list of each
 * challenge does double duty: it prevents repeats, and its last entry is the level of the day.
 * Code that writes the list must therefore keep the newest level at the end.
 */
#include "features/ZRKDailyQuestModel.h"

#include <algorithm>
#include <charconv>

#include "core/ZRKHelper.h"
#include "core/ZRKTools.h"
#include "platform/Engine.h"
#include "puzzle/ZRKLevelModel.h"
#include "shell/ZRKDateModel.h"
#include "storage/GameConfigHelper.h"
#include "storage/ZRKDefSyncData.h"

namespace {
ZRKDefSyncData& Store() { return ZRKDefSyncData::shared(); }
std::string Key(const char* key, int id) { return ZRKTools::Format(key, id); }

// Cuts at each bar and keeps empty pieces: "3|4" gives "3" and "4", "3|" gives "3" and "", while
// an empty text gives no pieces at all.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    size_t start = 0;
    for (size_t bar; (bar = text.find('|', start)) != std::string::npos; start = bar + 1)
        parts.push_back(text.substr(start, bar - start));
    parts.push_back(text.substr(start));
    return parts;
}

// "3|4" as piece counts; an entry that is not a whole number is left out, with an error.
std::vector<int> PieceCounts(const std::string& text, int id) {
    std::vector<int> counts;
    for (const std::string& part : Split(text)) {
        int value = 0;
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars stops at the first character it can't use, so "3a" yields 3 with ptr short of
        // the end; comparing ptr rejects it. ec covers text without a leading number and values
        // too large for int.
        if (part.empty() || ec != std::errc() || ptr != part.data() + part.size()) {
            ZRKTools::LogError("DailyQuestCfg {0}: piece count \"{1}\" is not a number", id, part);
            continue;
        }
        counts.push_back(value);
    }
    return counts;
}
}  // namespace

platform::Task ZRKDailyQuestModel::OnInit() {
    ZRKDateModel::Inst().SetNewDayWork(NewDayStep::eDailyQuest, [] { ZRKDailyQuestModel::Inst().RefreshDailyLevel(); });
    // The levels are drawn per configured challenge, so the configuration has to be loaded before
    // InitDailyLevels.
    LoadConfig();
    InitDailyLevels();
    co_return;
}

void ZRKDailyQuestModel::LoadConfig() { LoadConfig(GameConfigHelper::Inst()); }

void ZRKDailyQuestModel::LoadConfig(const ZRKGameConfig& cfg) {
    mDailyQuestDataDic.clear();
    for (int i = 0; i < cfg.getListSize(DAILY_QUEST_CFG); ++i) {
        DailyQuestData d;
        d.Id = cfg.getIntValue(DAILY_QUEST_CFG, "Id", i, 0);
        d.Name = cfg.getStrValue(DAILY_QUEST_CFG, "Name", i);
        d.Desc = cfg.getStrValue(DAILY_QUEST_CFG, "Desc", i);
        d.Reward = cfg.getIntValue(DAILY_QUEST_CFG, "Reward", i, 0);
        d.PieceCountList = PieceCounts(cfg.getStrValue(DAILY_QUEST_CFG, "PieceCount", i), d.Id);
        // With a duplicate id, the later row replaces the earlier one.
        mDailyQuestDataDic[d.Id] = std::move(d);
    }
}

void ZRKDailyQuestModel::InitDailyLevels() {
    int date = ReadDailyDate();
    // A store without a date reads as 0, which must not count as today.
    if (date != 0 && date == ZRKHelper::getCurDateValue()) {
        mDailyLevelDic.clear();
        for (const auto& [id, data] : mDailyQuestDataDic) {
            std::vector<std::string> used = Split(ReadAlreadyUsedLevel(id));
            // The last used level is today's, so a restart shows the same challenge: "a|b|c"
            // restores "c". A challenge with no list gets an empty level, which StartDaily
            // refuses.
            mDailyLevelDic[id] = used.empty() ? std::string() : used.back();
        }
        return;
    }
    // Groups the used lists, the date and the cleared marks into one store transaction.
    Store().begin();
    RefreshDailyLevel();
    Store().commit();
}

void ZRKDailyQuestModel::RefreshDailyLevel() {
    FindDailyLevels();
    SaveDailyDate(ZRKHelper::getCurDateValue());
    // Only marks that are set get written back as false, which spares needless writes.
    for (const auto& [id, data] : mDailyQuestDataDic)
        if (ReadDailyState(id)) SaveDailyState(id, false);
}

// Joins the level lists of all the challenge's piece counts. If none of them has a level, every
// level becomes a candidate, so the result is empty only when the level model has none. A piece
// count listed twice adds its levels twice.
std::vector<std::string> ZRKDailyQuestModel::Candidates(const DailyQuestData& data) const {
    const ZRKLevelModel& levels = ZRKLevelModel::Inst();
    std::vector<std::string> candidates;
    for (int count : data.PieceCountList)
        if (const auto* list = levels.GetPieceCountLevelList(count))
            candidates.insert(candidates.end(), list->begin(), list->end());
    if (candidates.empty()) candidates = levels.GetAllLevelId();
    return candidates;
}

void ZRKDailyQuestModel::FindDailyLevels() {
    mDailyLevelDic.clear();
    auto& engine = platform::Engine::Get();
    for (const auto& [id, data] : mDailyQuestDataDic) {
        std::string stored = ReadAlreadyUsedLevel(id);
        std::vector<std::string> used = Split(stored);
        std::vector<std::string> candidates = Candidates(data);
        std::vector<std::string> fresh;
        // The second search drops duplicates, so each unused level has one entry in the draw.
        for (const std::string& level : candidates)
            if (std::find(used.begin(), used.end(), level) == used.end() &&
                std::find(fresh.begin(), fresh.end(), level) == fresh.end())
                fresh.push_back(level);
        if (candidates.empty()) continue;  // no levels at all
        std::string chosen;
        if (!fresh.empty()) {
            // The size is passed as the upper bound and the result is used as an index, so this
            // relies on RandomInt leaving that bound out.
            chosen = fresh[static_cast<size_t>(engine.RandomInt(0, static_cast<int>(fresh.size())))];
            if (!stored.empty()) stored += "|";
            SaveAlreadyUsedLevel(id, stored + chosen);
        } else {
            chosen = candidates[static_cast<size_t>(engine.RandomInt(0, static_cast<int>(candidates.size())))];
            // Everything was used, so the list restarts with just this level. With candidates a
            // and b and "a|b" stored, drawing a stores "a"; the next day only b is fresh and the
            // list becomes "a|b" again.
            SaveAlreadyUsedLevel(id, chosen);
        }
        mDailyLevelDic[id] = chosen;
    }
    // The sizes differ when a challenge was skipped above for lack of candidates.
    if (mDailyLevelDic.size() != mDailyQuestDataDic.size())
        ZRKTools::LogError("DailyQuest: {0} of {1} challenges have a level today", mDailyLevelDic.size(),
                           mDailyQuestDataDic.size());
}

std::string ZRKDailyQuestModel::GetDailyLevel(int dailyQuestId) const {
    auto it = mDailyLevelDic.find(dailyQuestId);
    return it == mDailyLevelDic.end() ? std::string() : it->second;
}

const DailyQuestData* ZRKDailyQuestModel::GetDailyQuestData(int dailyId) const {
    auto it = mDailyQuestDataDic.find(dailyId);
    // The pointer leads into the map, so it must not be kept across LoadConfig or OnUnInit, which
    // clear it.
    return it == mDailyQuestDataDic.end() ? nullptr : &it->second;
}

bool ZRKDailyQuestModel::ReadDailyState(int id) const {
    return Store().getBoolDataByKey(Key(DAILY_STATE_KEY, id), false);
}
void ZRKDailyQuestModel::SaveDailyState(int id, bool state) {
    Store().setBoolDataByKey(Key(DAILY_STATE_KEY, id), state);
}
std::string ZRKDailyQuestModel::ReadAlreadyUsedLevel(int dailyQuestId) const {
    return Store().getStrDataByKey(Key(DAILY_USED_LEVEL_KEY, dailyQuestId), "");
}
void ZRKDailyQuestModel::SaveAlreadyUsedLevel(int dailyQuestId, const std::string& levels) {
    Store().setStrDataByKey(Key(DAILY_USED_LEVEL_KEY, dailyQuestId), levels);
}
int ZRKDailyQuestModel::ReadDailyDate() const { return Store().getIntDataByKey(DAILY_DATE_KEY, 0); }
void ZRKDailyQuestModel::SaveDailyDate(int date) { Store().setIntDataByKey(DAILY_DATE_KEY, date); }
