#pragma once
#include <string>
#include <vector>

#include "puzzle/Crop.h"

// One row of "LevelCfg"; read-only once the catalogue is loaded.
struct LevelData {
    std::string LevelId;
    int ChapterId = 0;
    int LevelNum = 0;
    int Round = 0;               // (LevelNum - 1) mod 3 + 1
    std::vector<Crop> CropList;  // one crop per piece, in piece order
    bool IsRewardLevel = false;
    int RewardDiamond = 0;
    int PieceCount = 0;  // entries in CropList
};
