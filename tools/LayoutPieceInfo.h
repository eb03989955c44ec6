#pragma once
#include <utility>

#include "platform/Math.h"

namespace platform {
class Node;
}

// A piece measured for the tray layout.
struct LayoutPieceInfo {
    int PieceIdx = 0;
    int RowCount = 0;
    int ColCount = 0;
    int HexaCount = 0;
    std::pair<int, platform::Vec3> MinYInfo{};  // column key and position of the lowest cell
    std::pair<int, platform::Vec3> MaxYInfo{};  // the same for the highest cell
    platform::Node* pieceTrans = nullptr;
};
