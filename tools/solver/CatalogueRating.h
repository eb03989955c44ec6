#pragma once
#include <string>
#include <vector>

#include "tools/solver/RoundRating.h"

// Every level of a catalogue folder rated: the folder of the game's documents, as JSON
// ("LevelConfig.json", "<id>.json", "<id>_map.json") or enciphered (the same names, ".bytes").
class CatalogueRating {
public:
    struct Level {
        std::string id;
        int chapter = 0, number = 0;
        bool reward = false;
        RoundRating rating;
    };

    // Levels in catalogue order, rated on `jobs` threads; false with `error` at the first
    // document that does not read.
    static bool Rate(const std::string& folder, int jobs, std::vector<Level>& levels, std::string& error);
};
