/*
 * Rates the levels of a catalogue folder in parallel. Rate picks the file extension, reads the
 * level list and then lets the workers draw indices from one atomic counter. Each index is handed
 * out once and a worker writes only to that level and its error slot, so no lock is needed. Errors
 * are looked at after all threads have joined.
 */
#include "tools/solver/CatalogueRating.h"

#include <atomic>
#include <filesystem>
#include <thread>

#include "tools/solver/RoundReader.h"

namespace fs = std::filesystem;

namespace {

bool ReadLevelList(const fs::path& config, std::vector<CatalogueRating::Level>& levels, std::string& error) {
    // The catalogue table is a document like any round; read it with the round reader's loader.
    ZRKGameConfig doc;
    if (!RoundReader::Load(config.string(), doc, error)) return false;
    for (int i = 0; i < doc.getListSize("LevelCfg"); ++i) {
        CatalogueRating::Level level;
        level.id = doc.getStrValue("LevelCfg", "LevelId", i, "");
        // "12_5" is chapter 12, number 5.
        const size_t cut = level.id.find('_');
        try {
            level.chapter = std::stoi(level.id.substr(0, cut));
            level.number = std::stoi(level.id.substr(cut + 1));
        } catch (const std::exception&) {
            return error = config.string() + ": \"" + level.id + "\" is not a level id", false;
        }
        level.reward = doc.getIntValue("LevelCfg", "IsRewardLevel", i, 0) == 1;
        levels.push_back(level);
    }
    if (levels.empty()) return error = config.string() + ": no levels", false;
    return true;
}

}  // namespace

bool CatalogueRating::Rate(const std::string& folder, int jobs, std::vector<Level>& levels, std::string& error) {
    levels.clear();
    std::string ext = ".json";
    // JSON wins when both forms exist, and the choice holds for all documents of the folder.
    if (!fs::exists(fs::path(folder) / "LevelConfig.json") && fs::exists(fs::path(folder) / "LevelConfig.bytes"))
        ext = ".bytes";
    if (!ReadLevelList(fs::path(folder) / ("LevelConfig" + ext), levels, error)) return false;
    std::vector<std::string> errors(levels.size());
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i; (i = next++) < levels.size();) {
            const fs::path round = fs::path(folder) / (levels[i].id + ext);
            const fs::path board = fs::path(folder) / (levels[i].id + "_map" + ext);
            CoverProblem problem;
            if (RoundReader::Read(round.string(), board.string(), problem, errors[i]))
                levels[i].rating = RoundRating::Of(problem);
        }
    };
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread works too: 4 jobs and 10 levels start 3 threads. With
    // `jobs` at 0 or below, the caller does it all.
    for (int t = 1; t < std::min<int>(jobs, static_cast<int>(levels.size())); ++t) threads.emplace_back(worker);
    worker();
    for (auto& t : threads) t.join();
    // Reports the first failure in catalogue order, whichever thread failed first.
    for (const std::string& e : errors)
        if (!e.empty()) return error = e, false;
    return true;
}
