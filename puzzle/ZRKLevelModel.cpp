/*
 * Loads the level configuration into lookup tables at start-up, picks this player's presentation
 * variants, and parses the board and round documents of single levels on request. The tables are
 * maps that own the records; the per-chapter and per-category lists and the current variants are
 * pointers into them, so a record must stay in its map while those are in use. The variant choice
 * needs the tables loaded first and is kept in the synced store. Level documents are read anew on
 * each call and returned by value, with nothing cached here.
 */
#include "puzzle/ZRKLevelModel.h"

#include <algorithm>
#include <charconv>

#include "core/ZRKHelper.h"
#include "core/ZRKTools.h"
#include "puzzle/ZRKLevelManager.h"
#include "storage/GameConfigHelper.h"
#include "storage/ZRKDefSyncData.h"
#include "storage/ZrkLevelConfig.h"

namespace {

// Keeps empty parts: "a||b" gives three parts and an empty text gives one empty part, so callers
// that want no entries for an empty text test for it first.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(sep, start);
        // On the last part end is npos, and npos - start is still longer than the rest, so substr
        // takes everything to the end.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

int ParseInt(const std::string& text, const std::string& what) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so the end pointer is compared too;
    // otherwise "12x" would pass as 12. Leading spaces and a plus sign are refused as well.
    ZRKTools::Assert(!text.empty() && ec == std::errc() && ptr == text.data() + text.size(),
                     "malformed number \"{0}\" in {1}", text, what);
    return value;
}

// Draws a variant by weight in table order; the first one when no weight is set.
template <typename T>
const T* DrawVariant(const std::map<int, T>& variants, const std::vector<int>& order) {
    // weights[i] belongs to order[i], so the drawn index leads back to the variant id. The order
    // list must therefore hold only ids that are in the map, and at least one.
    std::vector<int> weights;
    weights.reserve(order.size());
    for (int id : order) weights.push_back(variants.at(id).Weight);
    return &variants.at(order[ZRKHelper::GetRandomByWeight(weights)]);
}

// Reads a level document with `read`; an A/B copy whose contents do not read gives way to the
// shipped document. A shipped document that does not read raises to the caller.
template <typename Read>
auto ReadLevelDocument(const std::string& name, Read read) {
    // `read` may run twice, first on the A/B copy and then on the shipped document, so it must
    // overwrite or clear whatever it fills outside its return value.
    const ZrkLevelConfig document(name);
    if (document.IsABTestCopy()) {
        try {
            return read(document);
        } catch (const std::exception& e) {
            ZRKTools::LogWarning("A/B test document {0} cannot be read ({1}); using the shipped one", name, e.what());
        }
        return read(ZrkLevelConfig(name, true));
    }
    return read(document);
}

}  // namespace

// The variants are drawn from tables that LoadLevelConfig fills, so AssignABTests has to come
// after it.
platform::Task ZRKLevelModel::OnInit() {
    LoadLevelConfig();
    LoadUnlockChapter();
    AssignABTests();
    InitDailyCounters();
    co_return;
}

void ZRKLevelModel::OnUnInit() {
    mLevelDataDic.clear();
    mLevelOrder.clear();
    mChapterLevelsDic.clear();
    mLevelAniAbTestDic.clear();
    mLevelMapScaleTestDic.clear();
    mLevelAniOrder.clear();
    mLevelMapScaleOrder.clear();
    mUnlockChapterList.clear();
    // Both point into the variant maps emptied above and would dangle if kept.
    mLevelAniTestData = nullptr;
    mLevelMapScaleTestData = nullptr;
}

// Components that are left out stay 0: "1,2" with a minimum of 2 gives (1, 2, 0), while with a
// minimum of 3 it fails the assert, as does a fourth component.
platform::Vec3 ZRKLevelModel::ParseVector(const std::string& text, int minComponents) {
    auto parts = Split(text, ',');
    ZRKTools::Assert(static_cast<int>(parts.size()) >= minComponents && parts.size() <= 3, "malformed vector \"{0}\"",
                     text);
    float v[3] = {0, 0, 0};
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        auto [ptr, ec] = std::from_chars(p.data(), p.data() + p.size(), v[i]);
        // Each component must be used up completely, so "1, 2" fails on the space before the 2.
        ZRKTools::Assert(!p.empty() && ec == std::errc() && ptr == p.data() + p.size(), "malformed vector \"{0}\"",
                         text);
    }
    return {v[0], v[1], v[2]};
}

std::vector<platform::Vec3> ZRKLevelModel::ParseVectorList(const std::string& text, int minComponents) {
    std::vector<platform::Vec3> list;
    // An empty text means an empty list; without this test Split would hand ParseVector one empty
    // part and fail the assert.
    if (text.empty()) return list;
    for (const std::string& part : Split(text, '|')) list.push_back(ParseVector(part, minComponents));
    return list;
}

void ZRKLevelModel::LoadLevelConfig() {
    mHintDiamond = GameConfigHelper::Inst().getIntValue("ExtraCfg", "HintDiamond", 0, 5);
    ZRKGameConfig cfg;
    // Without the file the tables stay empty: lookups return null, no variant is assigned, and
    // GetLevelAniStartIdx falls back to 1.
    if (!cfg.init(LEVEL_CONFIG_FILE)) return;

    const int levelRows = cfg.getListSize("LevelCfg");
    // The row count must be one more than a multiple of three, such as 1, 4 or 31.
    ZRKTools::Assert(levelRows >= 1 && (levelRows - 1) % 3 == 0);
    for (int i = 0; i < levelRows; ++i) {
        LevelData data;
        data.LevelId = cfg.getStrValue("LevelCfg", "LevelId", i, "");
        data.ChapterId = ZRKLevelManager::GetLevelChapter(data.LevelId);
        data.LevelNum = ZRKLevelManager::GetLevelNum(data.LevelId);
        data.Round = ZRKLevelManager::GetLevelRound(data.LevelId);
        std::string crops = cfg.getStrValue("LevelCfg", "Crop", i, "");
        if (!crops.empty()) {
            const std::string what = "the crops of level " + data.LevelId;
            for (const std::string& c : Split(crops, '|'))
                data.CropList.push_back(static_cast<Crop>(ParseInt(c, what)));
        }
        data.IsRewardLevel = cfg.getIntValue("LevelCfg", "IsRewardLevel", i, 0) == 1;
        data.RewardDiamond = cfg.getIntValue("LevelCfg", "RewardDiamond", i, 0);
        // The piece count is the number of crops listed, so a row without crops is filed under 0
        // pieces.
        data.PieceCount = static_cast<int>(data.CropList.size());
        // Lists below keep the address of the stored record, not of the local one. Map entries
        // don't move when others are added, so these pointers stay good while the table grows.
        auto [it, isNew] = mLevelDataDic.emplace(data.LevelId, data);
        ZRKTools::Assert(isNew, "level {0} is configured twice", data.LevelId);
        // The map sorts ids as text, putting "1_10" before "1_2", so the row order is kept
        // separately.
        mLevelOrder.push_back(data.LevelId);
        mChapterLevelsDic[data.ChapterId].push_back(&it->second);
        mPieceCountLevelDic[data.PieceCount].push_back(data.LevelId);
    }

    for (int i = 0; i < cfg.getListSize("ChapterCfg"); ++i) {
        ChapterData data;
        data.ChapterId = cfg.getIntValue("ChapterCfg", "ChapterId", i, 0);
        data.Name = cfg.getStrValue("ChapterCfg", "Name", i, "");
        data.Description = cfg.getStrValue("ChapterCfg", "Description", i, "");
        data.UnlockCondition = cfg.getIntValue("ChapterCfg", "UnlockCondition", i, 99999);
        data.UnlockDiamond = cfg.getIntValue("ChapterCfg", "UnlockDiamond", i, 999);
        data.Category = static_cast<ChapterCategory>(cfg.getIntValue("ChapterCfg", "Category", i, 1));
        auto [it, isNew] = mChapterDataDic.emplace(data.ChapterId, data);
        ZRKTools::Assert(isNew, "chapter {0} is configured twice", data.ChapterId);
        // LevelCount isn't known yet; it is filled in below on the stored record, so this pointer
        // sees it too.
        mCategoryDic[data.Category].push_back(&it->second);
    }
    // Equal sizes plus a level list for every configured chapter mean both tables name the same
    // chapters, so looking up in one direction is enough.
    ZRKTools::Assert(mChapterDataDic.size() == mChapterLevelsDic.size(), "LevelCfg和ChapterCfg配置不一致");
    for (auto& [id, chapter] : mChapterDataDic) {
        auto levels = mChapterLevelsDic.find(id);
        ZRKTools::Assert(levels != mChapterLevelsDic.end(), "LevelCfg和ChapterCfg配置不一致");
        chapter.LevelCount = static_cast<int>(levels->second.size());
    }

    for (int i = 0; i < cfg.getListSize("CropCfg"); ++i) {
        int id = cfg.getIntValue("CropCfg", "CropId", i, 0);
        ZRKTools::Assert(id > 0);
        CropData data;
        data.Id = static_cast<Crop>(id);
        // The columns count from 1: index 0 reads "Offset1" and index 2 reads "Offset3". All three
        // need full x,y,z texts, since an empty one fails the assert.
        for (int k = 0; k < 3; ++k)
            data.OffsetList[k] = ParseVector(cfg.getStrValue("CropCfg", "Offset" + std::to_string(k + 1), i, ""), 3);
        // The insert happens inside the check, so the call can't be dropped without losing the
        // record.
        ZRKTools::Assert(mCropDataDic.emplace(data.Id, data).second, "crop {0} is configured twice", id);
    }

    for (int i = 0; i < cfg.getListSize("LevelAniTestCfg"); ++i) {
        LevelAnimationABTestData v{cfg.getIntValue("LevelAniTestCfg", "Id", i, 0),
                                   cfg.getIntValue("LevelAniTestCfg", "Weight", i, 0),
                                   cfg.getIntValue("LevelAniTestCfg", "StartIdx", i, 0)};
        ZRKTools::Assert(mLevelAniAbTestDic.emplace(v.Id, v).second, "variant {0} of LevelAniTestCfg is twice", v.Id);
        // DrawVariant walks this list rather than the map, which would give the weights in id
        // order.
        mLevelAniOrder.push_back(v.Id);
    }
    for (int i = 0; i < cfg.getListSize("LevelMapScaleTest"); ++i) {
        LevelMapScaleTestData v{cfg.getIntValue("LevelMapScaleTest", "Id", i, 0),
                                cfg.getIntValue("LevelMapScaleTest", "Weight", i, 0),
                                cfg.getFloatValue("LevelMapScaleTest", "Scale", i, 1.f)};
        ZRKTools::Assert(mLevelMapScaleTestDic.emplace(v.Id, v).second, "variant {0} of LevelMapScaleTest is twice",
                         v.Id);
        mLevelMapScaleOrder.push_back(v.Id);
    }
}

int ZRKLevelModel::ReadTotalFlower() const {
    return ZRKDefSyncData::shared().getIntDataByKey(LEVEL_TOTAL_FLOWER_KEY, 0);
}

// Gives the player one variant from each table that has rows. A stored variant is used again on
// later runs; a new draw happens only when there is none or its row is gone.
void ZRKLevelModel::AssignABTests() {
    auto& store = ZRKDefSyncData::shared();
    if (!mLevelAniAbTestDic.empty()) {
        int stored = store.getIntDataByKey(LEVEL_ANI_AB_TEST_KEY, 0);
        auto found = mLevelAniAbTestDic.find(stored);
        // 0 is what the store returns when nothing was saved, so it counts as unassigned even if a
        // row had id 0.
        if (stored != 0 && found != mLevelAniAbTestDic.end()) {
            mLevelAniTestData = &found->second;
        } else {
            // Players with progress from before the test keep the presentation they know.
            auto first = mLevelAniAbTestDic.find(1);
            // With flowers already earned, variant 1 is taken without a draw; if the table has no
            // variant 1, such players are drawn like new ones.
            mLevelAniTestData = ReadTotalFlower() != 0 && first != mLevelAniAbTestDic.end()
                                    ? &first->second
                                    : DrawVariant(mLevelAniAbTestDic, mLevelAniOrder);
            // Saving the id keeps the player in the same variant on the next start.
            store.setIntDataByKey(LEVEL_ANI_AB_TEST_KEY, mLevelAniTestData->Id);
        }
    }
    if (!mLevelMapScaleTestDic.empty()) {
        int stored = store.getIntDataByKey(LEVEL_MAP_SCALE_TEST_KEY, 0);
        auto found = mLevelMapScaleTestDic.find(stored);
        // Earlier progress plays no part in this test: whoever has no valid stored id is drawn.
        mLevelMapScaleTestData = stored != 0 && found != mLevelMapScaleTestDic.end()
                                     ? &found->second
                                     : DrawVariant(mLevelMapScaleTestDic, mLevelMapScaleOrder);
        if (mLevelMapScaleTestData->Id != stored)
            store.setIntDataByKey(LEVEL_MAP_SCALE_TEST_KEY, mLevelMapScaleTestData->Id);
    }
}

// Returns what is stored, which can be 0 or an id no longer in the table; GetLevelAniABTestData
// gives the variant in use.
int ZRKLevelModel::ReadLevelAniTestId() const {
    return ZRKDefSyncData::shared().getIntDataByKey(LEVEL_ANI_AB_TEST_KEY, 0);
}

void ZRKLevelModel::SaveLevelAniTestId(int id) {
    auto found = mLevelAniAbTestDic.find(id);
    // Leave before writing, so the store and the current variant don't come to disagree over an
    // unknown id.
    if (found == mLevelAniAbTestDic.end()) return;
    ZRKDefSyncData::shared().setIntDataByKey(LEVEL_ANI_AB_TEST_KEY, id);
    mLevelAniTestData = &found->second;
}

void ZRKLevelModel::SaveMapScaleTestId(int id) {
    auto found = mLevelMapScaleTestDic.find(id);
    if (found == mLevelMapScaleTestDic.end()) return;
    ZRKDefSyncData::shared().setIntDataByKey(LEVEL_MAP_SCALE_TEST_KEY, id);
    mLevelMapScaleTestData = &found->second;
}

// Null for an unknown id, without checking its form. The record belongs to the map and must not be
// deleted.
const LevelData* ZRKLevelModel::GetLevelData(const std::string& levelId) const {
    auto it = mLevelDataDic.find(levelId);
    return it == mLevelDataDic.end() ? nullptr : &it->second;
}

const ChapterData* ZRKLevelModel::GetChapterData(int chapterId) const {
    auto it = mChapterDataDic.find(chapterId);
    return it == mChapterDataDic.end() ? nullptr : &it->second;
}

const CropData* ZRKLevelModel::GetCropData(Crop crop) const {
    auto it = mCropDataDic.find(crop);
    return it == mCropDataDic.end() ? nullptr : &it->second;
}

// Levels come in configuration row order; null means no level row names the chapter.
const std::vector<const LevelData*>* ZRKLevelModel::GetChapterLevels(int chapterId) const {
    auto it = mChapterLevelsDic.find(chapterId);
    return it == mChapterLevelsDic.end() ? nullptr : &it->second;
}

int ZRKLevelModel::GetPlayerLevelNumber(const std::string& levelId) const {
    const LevelData* level = GetLevelData(levelId);
    // An id outside the catalogue falls back to its own number, and a malformed one fails the
    // assert there.
    if (!level) return ZRKLevelManager::GetLevelNum(levelId);
    int before = 0;
    // Adds up the levels of all earlier chapters outside the Guide category. If chapter 1 is the
    // guide and chapter 2 has 30 levels, "3_4" becomes 30 + 4 = 34, while "1_1" stays 1.
    for (const auto& [id, chapter] : mChapterDataDic)
        if (id < level->ChapterId && chapter.Category != ChapterCategory::Guide) before += chapter.LevelCount;
    const ChapterData* own = GetChapterData(level->ChapterId);
    return own && own->Category == ChapterCategory::Guide ? level->LevelNum : before + level->LevelNum;
}

const std::vector<const ChapterData*>* ZRKLevelModel::GetChapterList(ChapterCategory category) const {
    auto it = mCategoryDic.find(category);
    return it == mCategoryDic.end() ? nullptr : &it->second;
}

const std::vector<std::string>* ZRKLevelModel::GetPieceCountLevelList(int pieceCount) const {
    auto it = mPieceCountLevelDic.find(pieceCount);
    return it == mPieceCountLevelDic.end() ? nullptr : &it->second;
}

std::vector<std::string> ZRKLevelModel::GetAllLevelId() const { return mLevelOrder; }

// Steps to the next number in the chapter, then to level 1 of the next chapter id. With 12 levels
// in chapter 1, "1_11" gives "1_12" and "1_12" gives "2_1". An empty result means there is no
// chapter with the following id.
std::string ZRKLevelModel::GetNextLevel(const std::string& levelId) const {
    int chapter = ZRKLevelManager::GetLevelChapter(levelId);
    int num = ZRKLevelManager::GetLevelNum(levelId);
    const ChapterData* data = GetChapterData(chapter);
    if (data && num + 1 <= data->LevelCount) return ZRKLevelManager::MakeLevelId(chapter, num + 1);
    if (GetChapterData(chapter + 1)) return ZRKLevelManager::MakeLevelId(chapter + 1, 1);
    return "";
}

std::vector<ZRKHexaInfo> ZRKLevelModel::LoadMapSetting(const std::string& mapId, int& mapRow, int& mapCol) const {
    return ReadLevelDocument(mapId, [&](const ZRKGameConfig& cfg) { return ReadMapSetting(cfg, mapRow, mapCol); });
}

std::vector<ZRKHexaInfo> ZRKLevelModel::ReadMapSetting(const ZRKGameConfig& cfg, int& mapRow, int& mapCol) {
    std::vector<ZRKHexaInfo> cells;
    for (int i = 0; i < cfg.getListSize("MapCfg"); ++i) {
        ZRKHexaInfo info;
        // The id is the row index, so it matches the cell's place in the returned list.
        info.Id = i;
        info.Name = cfg.getStrValue("MapCfg", "Id", i, "");
        info.HexaType = static_cast<HexagonType>(cfg.getIntValue("MapCfg", "Type", i, 1));
        // Two components are enough, and a third is read but dropped: cells lie at z = 0.
        platform::Vec3 pos = ParseVector(cfg.getStrValue("MapCfg", "Position", i, ""), 2);
        info.Position = {pos.x, pos.y, 0};
        cells.push_back(std::move(info));
    }
    // Set after the cells, so a document that fails on a cell leaves the caller's sizes untouched.
    // Missing values give 0.
    mapRow = cfg.getIntValue("FrameRootCfg", "MaxRow", 0, 0);
    mapCol = cfg.getIntValue("FrameRootCfg", "MaxCol", 0, 0);
    return cells;
}

ZRKPieceInfo ZRKLevelModel::ReadPieceData(const ZRKGameConfig& reader, const std::string& cfgName, int line) {
    ZRKPieceInfo piece;
    piece.Id = line;
    // Position and scale need all three components, so a missing text fails the assert; a missing
    // collider path or cell list just gives an empty list.
    piece.PiecePos = ParseVector(reader.getStrValue(cfgName, "PiecePos", line, ""), 3);
    piece.PieceScale = ParseVector(reader.getStrValue(cfgName, "PieceScale", line, ""), 3);
    for (const platform::Vec3& p : ParseVectorList(reader.getStrValue(cfgName, "ColliderPath", line, ""), 2))
        piece.ColliderPathList.push_back(p.XY());
    // Cells are numbered and named by their place in the text, starting from 0.
    auto hexaPos = ParseVectorList(reader.getStrValue(cfgName, "HexaPos", line, ""), 3);
    for (size_t j = 0; j < hexaPos.size(); ++j) {
        ZRKHexaInfo hexa;
        hexa.Id = static_cast<int>(j);
        hexa.Name = std::to_string(j);
        hexa.HexaType = HexagonType::eNormal;
        hexa.Position = hexaPos[j];
        piece.HexaList.push_back(std::move(hexa));
    }
    piece.PieceType = static_cast<PiecesType>(reader.getIntValue(cfgName, "PiecesType", line, 0));
    return piece;
}

std::map<PiecesType, std::vector<ZRKPieceInfo>> ZRKLevelModel::LoadRoundSetting(
    const std::string& levelId, std::vector<ObstacleData>& obstacleList) const {
    return ReadLevelDocument(levelId,
                             [&](const ZRKGameConfig& cfg) { return ReadRoundSetting(cfg, levelId, obstacleList); });
}

// Builds the pieces of a round in two groups that share one run of ids: the normal pieces from
// left to right, then the interference pieces in row order.
std::map<PiecesType, std::vector<ZRKPieceInfo>> ZRKLevelModel::ReadRoundSetting(
    const ZRKGameConfig& cfg, const std::string& levelId, std::vector<ObstacleData>& obstacleList) {
    // Both groups exist from the start, so a caller finds each key even when its table has no
    // rows.
    std::map<PiecesType, std::vector<ZRKPieceInfo>> pieces{{PiecesType::eNormal, {}}, {PiecesType::eInterfrence, {}}};
    // Drops entries left by the caller or by a failed read of the A/B copy, which would otherwise
    // be doubled.
    obstacleList.clear();
    auto hints = ParseVectorList(cfg.getStrValue("HintPosCfg", "HintPos", 0, ""), 3);
    std::string obstacles = cfg.getStrValue("ObstacleCfg", "ObstaclePoints", 0, "");
    if (!obstacles.empty()) {
        // Entries are separated by '?', and in each the cell name comes before the type number:
        // "a,2?b,3" gives type 2 on a and type 3 on b. Fields after the second are ignored.
        for (const std::string& entry : Split(obstacles, '?')) {
            auto fields = Split(entry, ',');
            ZRKTools::Assert(fields.size() >= 2, "malformed obstacle \"{0}\" in level {1}", entry, levelId);
            obstacleList.push_back(
                {static_cast<HexagonType>(ParseInt(fields[1], "the obstacles of " + levelId)), fields[0]});
        }
    }
    auto& normal = pieces[PiecesType::eNormal];
    const int rows = cfg.getListSize("RoundCfg");
    for (int line = 0; line < rows; ++line) {
        // Hints are paired with "RoundCfg" rows by index, so each row needs one; surplus hints go
        // unused.
        ZRKTools::Assert(line < static_cast<int>(hints.size()), "level {0} has no hint for piece {1}", levelId, line);
        normal.push_back(ReadPieceData(cfg, "RoundCfg", line));
        // The hint must be attached before the sort, while the row number still matches the piece.
        normal.back().HintPos = hints[line];
    }
    // Orders pieces by x from left to right; being stable, it keeps pieces with equal x in row
    // order.
    std::stable_sort(normal.begin(), normal.end(),
                     [](const ZRKPieceInfo& a, const ZRKPieceInfo& b) { return a.PiecePos.x < b.PiecePos.x; });
    // ReadPieceData set the id to the row number, which no longer matches after sorting, so ids
    // are given again by position.
    for (size_t k = 0; k < normal.size(); ++k) normal[k].Id = static_cast<int>(k);
    auto& extra = pieces[PiecesType::eInterfrence];
    for (int line = 0; line < cfg.getListSize("InterfrenceCfg"); ++line) {
        extra.push_back(ReadPieceData(cfg, "InterfrenceCfg", line));
        // Continues after the normal pieces to keep ids unique in the round: with 5 normal pieces,
        // the first extra one gets id 5.
        extra.back().Id = line + static_cast<int>(normal.size());
    }
    return pieces;
}
