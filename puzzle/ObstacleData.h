#pragma once
#include <string>

#include "puzzle/HexagonType.h"

// One entry of "ObstacleCfg": the board cell that takes this type in this level.
struct ObstacleData {
    HexagonType HexaType = HexagonType::eNone;
    std::string MapHexaName;
};
