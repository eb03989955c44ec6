#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/LevelGenParam.h"
#include "tools/ZRKLevelGenerator.h"

// Batch generation over board folders of the working area: each board is cut, shown, laid out,
// checked and exported into its "Round" folder by one worker, with random streams of its own,
// so the files do not depend on the number of workers.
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
    // One board's rounds from its own random stream (`index` picks it).
    static std::vector<RoundCut> CutBoard(const std::vector<platform::Vec3>& board, size_t index,
                                          const Options& options);
    // Every board cut on `options.jobs` threads.
    static std::vector<std::vector<RoundCut>> CutBoards(const std::vector<std::vector<platform::Vec3>>& boards,
                                                        const Options& options);
    // Exports one board's cuts to folder/Round (replacing it whole); the number of rounds written.
    // boardIndex picks the board's own random stream for the finishing.
    static int ExportBoard(const std::string& folder, const std::vector<RoundCut>& cuts, const Options& options,
                           size_t boardIndex, std::string& error);
    // Read, cut and export one board folder.
    static bool MakeBoard(const std::string& folder, size_t index, const Options& options, std::string& error);
    // Every board folder: cut, export, on `options.jobs` worker processes; false when a board
    // failed, with `error` naming the first of them (one worker stops at its first failure).
    static bool Run(const std::vector<std::string>& folders, const Options& options, std::string& error);
    // Runs the engine's frames until the task has finished.
    static void RunTask(platform::Task task);
};
