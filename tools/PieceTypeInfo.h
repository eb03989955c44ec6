#pragma once
#include "tools/PieceFamily.h"

// One drawn piece before the cut: its shape family and the size it will grow to.
struct PieceTypeInfo {
    PieceFamily Type = PieceFamily::Single;
    int HexaCount = 0;  // cells the piece will have
    int Weight = 0;     // weight of its family
};
