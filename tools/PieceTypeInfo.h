#pragma once

// One drawn piece before the cut: its shape family and the size it will grow to.
struct PieceTypeInfo {
    int Type = 0;       // 0 ... 4
    int HexaCount = 0;  // cells the piece will have
    int Weight = 0;     // weight of its type
};
