#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/LevelGenParam.h"
#include "tools/ZRKLevelGenerator.h"

// Batch generation over board folders of the working area: cut every board (boards in
// parallel, each with its own random stream, so results do not depend on the thread count),
// then show, lay out, check and export each board's rounds into its "Round" folder.
class RoundBatch {
public:
    using RoundCut = ZRKLevelGenerator::RoundCut;

    struct Options {
        // param.MaxRound rounds are cut per board; the first `rounds` that fit the tray are
        // exported (0: all of them).
        LevelGenParam param;
        int rounds = 0;
        uint32_t seed = 0;
        float budget = 30.f;  // seconds of cutting per board
        int jobs = 1;
        bool screenshots = true;
        int fill2 = 0, holes = 0, interference = 0;        // finishing of every round
        bool unique = false;                               // export only rounds with one solution
        std::function<void(const std::string&)> progress;  // one line per finished step
    };

    // The normal cells of a board file, in child order; false with `error` set.
    static bool ReadBoard(const std::string& mapFile, std::vector<platform::Vec3>& cells, std::string& error);
    static std::vector<std::vector<RoundCut>> CutBoards(const std::vector<std::vector<platform::Vec3>>& boards,
                                                        const Options& options);
    // Exports one board's cuts to folder/Round (replacing it whole); the number of rounds written.
    // boardIndex picks the board's own random stream for the finishing.
    static int ExportBoard(const std::string& folder, const std::vector<RoundCut>& cuts, const Options& options,
                           size_t boardIndex, std::string& error);
    // Every board folder: cut, export; false at the first failure, with `error` naming it.
    static bool Run(const std::vector<std::string>& folders, const Options& options, std::string& error);
    // Runs the engine's frames until the task has finished.
    static void RunTask(platform::Task task);
};
