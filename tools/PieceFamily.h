#pragma once
#include <array>

// The generator's shape families. A piece starts as its family's base shape of BaseSize cells;
// every family but Single may then grow by the request's deviation.
enum class PieceFamily {
    Single,           // one cell
    Chain,            // two adjacent cells, grown as a chain
    Triangle,         // three mutually adjacent cells, grown compactly
    CellAndTriangle,  // a cell beside a triangle; each part grows by its own rule
    PairAndTriangle,  // two adjacent cells beside a triangle; each part grows by its own rule
};

// In the order their weights are given and drawn.
inline constexpr std::array<PieceFamily, 5> PIECE_FAMILIES = {PieceFamily::Single, PieceFamily::Chain,
                                                              PieceFamily::Triangle, PieceFamily::CellAndTriangle,
                                                              PieceFamily::PairAndTriangle};

constexpr int BaseSize(PieceFamily family) {
    constexpr int sizes[] = {1, 2, 3, 4, 5};
    return sizes[static_cast<int>(family)];
}
