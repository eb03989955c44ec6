/*
 * Builds a renumbered level catalogue in two phases. Build first reads the chapter table and,
 * through ReadLevel, every level of the chapters named there, checking and rating each one; it
 * orders the levels, assigns crops and rewards, and collects all output texts in memory. Only then
 * does it delete the old level documents and write the new ones. Problems found on the way are
 * thrown as exceptions, which Build turns into false and an error text.
 */
#include "tools/CatalogueBuilder.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "puzzle/ZRKLevelModel.h"
#include "storage/ZRKGameConfig.h"
#include "tools/EditorScene.h"
#include "tools/FileWriter.h"
#include "tools/LevelCheck.h"
#include "tools/solver/ChapterCurve.h"
#include "tools/solver/RoundRating.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// The document texts are kept as read, because a level is written out unchanged under its new
// number; only the file names and the catalogue row differ.
struct PackLevel {
    std::string round, map;  // document texts
    int packNumber = 0;
    double rating = 0;
    int pieces = 0;  // normal and interference
};

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path.string() + ": cannot be read");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Reads a pack level as the game will and rates its difficulty.
PackLevel ReadLevel(const fs::path& folder, const std::string& id, int number) {
    // The id is the pack's own, such as "3_12", which names "3_12.json" for the round and
    // "3_12_map.json" for the board.
    PackLevel level{ReadText(folder / (id + ".json")), ReadText(folder / (id + "_map.json")), number, 0, 0};
    ZRKGameConfig round, map;
    if (!round.initWithString(level.round)) throw std::runtime_error(id + ".json is not a document");
    if (!map.initWithString(level.map)) throw std::runtime_error(id + "_map.json is not a document");
    int rows = 0, cols = 0;
    std::vector<ObstacleData> obstacles;
    std::vector<ZRKHexaInfo> cells;
    LevelCheck::Pieces pieces;
    // The model's exceptions are rethrown with the level id in front, so that the message tells
    // which document is at fault.
    try {
        cells = ZRKLevelModel::ReadMapSetting(map, rows, cols);
        pieces = ZRKLevelModel::ReadRoundSetting(round, id, obstacles);
    } catch (const std::exception& e) {
        throw std::runtime_error(id + ": " + e.what());
    }
    std::string problem = LevelCheck::CheckSolution(cells, obstacles, pieces);
    // The tray is examined only when the solution passed, so the first problem found is the one
    // reported.
    if (problem.empty()) problem = LevelCheck::CheckTray(pieces, {0, EditorScene::MAP_ROOT_Y, 0});
    if (!problem.empty()) throw std::runtime_error("level " + id + " of the pack: " + problem);
    CoverProblem cover;
    if (!CoverProblem::FromLevel(cells, obstacles, pieces, cover, problem))
        throw std::runtime_error("level " + id + " of the pack: " + problem);
    // Taken from the cover problem rather than from the round's pieces; Build uses this count to
    // hand out crops.
    level.pieces = static_cast<int>(cover.pieces.size());
    level.rating = RoundRating::Of(cover).rating;
    return level;
}

}  // namespace

bool CatalogueBuilder::Build(const std::string& pack, const std::string& chapterTable, const std::string& contentDir,
                             std::string& error) {
    try {
        // With exceptions switched off, malformed JSON yields a discarded value, which the object
        // test on the next line refuses. A missing "ChapterCfg" reads as null there and fails the
        // array test.
        Json table = Json::parse(ReadText(chapterTable), nullptr, false);
        if (!table.is_object() || !table["ChapterCfg"].is_array())
            throw std::runtime_error(chapterTable + ": needs a \"ChapterCfg\" table");
        Json config;
        config["LevelCfg"] = Json::array();
        config["ChapterCfg"] = Json::array();
        std::vector<std::pair<std::string, std::string>> files;  // name, text
        for (const Json& chapter : table["ChapterCfg"]) {
            // Missing keys fall back to null, so absent and wrongly typed values are refused by
            // the same tests.
            if (!chapter.is_object() || !chapter.value("ChapterId", Json()).is_number_integer() ||
                !chapter.value("Crops", Json()).is_array())
                throw std::runtime_error(chapterTable + ": every chapter needs an integer \"ChapterId\" and \"Crops\"");
            const std::string c = std::to_string(chapter["ChapterId"].get<int>());
            const fs::path folder = fs::path(pack) / c;
            if (!fs::is_directory(folder))
                throw std::runtime_error(folder.string() + ": chapter " + c + " is not in the pack");
            std::vector<PackLevel> levels;
            for (const auto& e : fs::directory_iterator(folder)) {
                std::smatch m;
                std::string name = e.path().filename().string();
                // Matches "3_12.json" for chapter 3 but not "3_12_map.json", so each level is
                // picked up once, by its round document.
                if (std::regex_match(name, m, std::regex("^" + c + "_([0-9]+)\\.json$")))
                    levels.push_back(ReadLevel(folder, c + "_" + m[1].str(), std::stoi(m[1].str())));
            }
            if (levels.empty()) throw std::runtime_error(folder.string() + ": no levels");
            const auto crops = chapter["Crops"].get<std::vector<int>>();
            const Json rewards = chapter.value("RewardLevels", Json::object());
            // Levels by rating on the chapter's curve; the pack's numbers settle equal ratings.
            std::sort(levels.begin(), levels.end(),
                      [](const PackLevel& a, const PackLevel& b) { return a.packNumber < b.packNumber; });
            std::vector<double> ratings;
            ratings.reserve(levels.size());
            for (const PackLevel& l : levels) ratings.push_back(l.rating);
            // These are positions in the finished chapter, not pack numbers, so they are known
            // before the levels are ordered.
            std::set<int> rewardNumbers;
            for (const auto& [number, diamonds] : rewards.items()) rewardNumbers.insert(std::atoi(number.c_str()));
            std::vector<PackLevel> ordered;
            // The order comes back as indices into ratings, which runs parallel to levels; levels
            // must therefore not be rearranged between filling the one and reading the other.
            for (size_t i : ChapterCurve::Order(ratings, rewardNumbers)) ordered.push_back(levels[i]);
            levels = std::move(ordered);
            for (size_t i = 0; i < levels.size(); ++i) {
                // Numbers start at 1 and follow the new order; the pack's number is no longer used
                // from here on.
                const int num = static_cast<int>(i) + 1;
                const std::string id = c + "_" + std::to_string(num);
                // Having at least as many crops as pieces keeps the wrap-around below from using a
                // list entry twice in one level, and rules out a modulo by zero when the list is
                // empty.
                if (levels[i].pieces > static_cast<int>(crops.size()))
                    throw std::runtime_error(fmt::format("level {} has {} pieces, chapter {} only {} crops", id,
                                                         levels[i].pieces, c, crops.size()));
                std::string cropText;
                // Each level starts one crop further along the list. With crops 4, 7, 9 and two
                // pieces per level, the first level gets "4|7", the second "7|9" and the third
                // "9|4".
                for (int j = 0; j < levels[i].pieces; ++j)
                    cropText += (j ? "|" : "") + std::to_string(crops[(i + j) % crops.size()]);
                Json row;
                row["LevelId"] = id;
                row["Crop"] = cropText;
                const std::string key = std::to_string(num);
                // The contains test must guard the lookup in the next line too, since reading a
                // missing key of a const object is undefined.
                row["IsRewardLevel"] = rewards.contains(key) ? 1 : 0;
                row["RewardDiamond"] = rewards.contains(key) ? rewards[key].get<int>() : 0;
                config["LevelCfg"].push_back(row);
                files.push_back({id + ".json", levels[i].round});
                files.push_back({id + "_map.json", levels[i].map});
            }
            // The chapter's remaining fields pass through in their order; crops and rewards are
            // dropped because the level rows now carry them.
            Json row = chapter;
            row.erase("Crops");
            row.erase("RewardLevels");
            config["ChapterCfg"].push_back(row);
        }
        if ((config["LevelCfg"].size() - 1) % 3 != 0)
            throw std::runtime_error("the catalogue needs 1 + 3n levels, it has " +
                                     std::to_string(config["LevelCfg"].size()));
        // A table that is absent from the input becomes an empty array, so these keys are present
        // in the output either way.
        for (const char* copied : {"CropCfg", "LevelAniTestCfg", "LevelMapScaleTest"})
            config[copied] = table.value(copied, Json::array());
        // Added last, so it is written after the level documents it lists.
        files.push_back({"LevelConfig.json", config.dump(1, '\t')});

        // Everything was read and checked; now replace the level documents of the folder.
        fs::create_directories(contentDir);
        // Covers round and board documents of any chapter, so levels beyond the new count do not
        // linger, while other files in the folder stay.
        static const std::regex levelDoc("^[0-9]+_[0-9]+(_map)?\\.json$");
        for (const auto& e : fs::directory_iterator(contentDir))
            if (std::regex_match(e.path().filename().string(), levelDoc)) fs::remove(e.path());
        for (const auto& [name, text] : files)
            if (!FileWriter::Write((fs::path(contentDir) / name).string(), text, error)) return false;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}
