#pragma once
#include <string>

#include "platform/Math.h"
#include "puzzle/HexagonType.h"

namespace platform {
class Node;
}

// One hexagon of a board or of a piece.
struct ZRKHexaInfo {
    int Id = 0;        // index in its list
    std::string Name;  // board: "MapCfg" "Id"; piece: Id in decimal
    HexagonType HexaType = HexagonType::eNormal;
    platform::Vec3 Position{};          // board cells: relative to the board root; piece cells: to the piece
    platform::Node* Hexagon = nullptr;  // the scene object a tool made for it; unused by play
};
