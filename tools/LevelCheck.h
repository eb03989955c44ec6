#pragma once
#include <map>
#include <string>
#include <vector>

#include "puzzle/ObstacleData.h"
#include "puzzle/ZRKHexaInfo.h"
#include "puzzle/ZRKPieceInfo.h"

// Proves a level playable: the normal pieces laid at their hint positions cover every cell as
// its type demands, and the tray holds every piece apart from the others and on screen.
class LevelCheck {
public:
    using Pieces = std::map<PiecesType, std::vector<ZRKPieceInfo>>;

    // Empty when solvable, else what is wrong.
    static std::string CheckSolution(const std::vector<ZRKHexaInfo>& cells, const std::vector<ObstacleData>& obstacles,
                                     const Pieces& pieces);
    // Tray positions are relative to the tray round, itself at trayOrigin on the design screen.
    static std::string CheckTray(const Pieces& pieces, platform::Vec3 trayOrigin);
    // Both checks on a level as the game loads it (the level model's loaders).
    static std::string CheckLevel(const std::string& levelId);
};
