#pragma once
#include <vector>

#include "platform/Math.h"
#include "puzzle/PiecesType.h"
#include "puzzle/ZRKHexaInfo.h"

namespace platform {
class Node;
}

// One piece of a round.
struct ZRKPieceInfo {
    int Id = 0;  // index into the level's CropList
    PiecesType PieceType = PiecesType::eNormal;
    platform::Vec3 PieceScale{1, 1, 1};  // tray scale the tools laid it out at
    platform::Vec3 PiecePos{};           // start position in the tray
    platform::Vec3 HintPos{};            // where it belongs, relative to the board root; zero for interference
    std::vector<platform::Vec2> ColliderPathList;  // outline, relative to the piece
    std::vector<ZRKHexaInfo> HexaList;
    platform::Node* MovedTarns = nullptr;  // set by the level screen: the draggable copy
    platform::Node* FixedTrans = nullptr;  // set by the level screen: the tray outline
};
