#pragma once
#include <string>

#include "tools/ToolRandom.h"

// A level pack: from a source folder of chapter folders, each holding board folders
// ("map.json" and "Round/*.json"), one level per round file, numbered per chapter in a
// random order: <chapter>_<k>.json, <chapter>_<k>_map.json and <chapter>_<k>.png.
class LevelPack {
public:
    // Builds the pack in `output`, which must not exist yet; nothing is left there on failure.
    // The numbering draws from `random`.
    static bool Build(const std::string& source, const std::string& output, ToolRandom& random, std::string& error);
};
