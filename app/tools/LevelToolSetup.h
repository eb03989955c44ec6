#pragma once
#include <string>
#include <vector>

#include "tools/LevelGenParam.h"

// Shared by the level subcommands: the headless engine they draw screenshots with, progress
// lines, and the generator weights as options.
class LevelToolSetup {
public:
    // The art folder beside the executable, so screenshots show the real sprites.
    static void PrepareEngine();
    static void Progress(const std::string& line);
    // "w3,w4,...,w12" and "w1,...,w5"; a bad list is bad usage (CLI::ValidationError).
    static void ParseWeights(const std::string& pieces, const std::string& types, LevelGenParam& param);
};
