#pragma once
#include <array>
#include <cmath>

#include "core/ZRKDefine.h"
#include "platform/Math.h"

// The flat-topped hexagon lattice that the board, the pieces, the tray and the makers' tools
// share; its measures live here and nowhere else. A frame of maxCol × maxRow cells is centred
// on the origin, and odd columns sit half a row higher.
struct HexGeometry {
    static constexpr float OUTER_RADIUS = ZRKDefine::HEXAGON_RADIUS;  // centre to corner
    static constexpr float INNER_RADIUS = 40.703197f;  // centre to edge midpoint; also the snapping distance
    static constexpr float ROW_PITCH = 81.406395f;     // between neighbouring centres in one column
    static constexpr float HALF_ROW = INNER_RADIUS;    // how much higher odd columns sit
    static constexpr float COLUMN_PITCH = 70.5f;
    static constexpr float TRAY_SCALE = 0.56f;     // the tray relative to the board
    static constexpr float EQUAL_TOLERANCE = 2.f;  // positions this close on both axes are one cell

    // From a centre to its six neighbours.
    static constexpr std::array<platform::Vec2, 6> NEIGHBOURS = {{{0, ROW_PITCH},
                                                                  {0, -ROW_PITCH},
                                                                  {COLUMN_PITCH, HALF_ROW},
                                                                  {COLUMN_PITCH, -HALF_ROW},
                                                                  {-COLUMN_PITCH, HALF_ROW},
                                                                  {-COLUMN_PITCH, -HALF_ROW}}};

    // The centre of cell (col, row) of a maxCol × maxRow frame.
    static platform::Vec3 CellCentre(int col, int row, int maxCol, int maxRow) {
        float y = static_cast<float>(row) * ROW_PITCH - static_cast<float>(maxRow) * ROW_PITCH / 2 +
                  (col % 2 != 0 ? HALF_ROW : 0.f);
        int centreCol = maxCol / 2;
        return {static_cast<float>(col - centreCol) * COLUMN_PITCH, y, 0};
    }
    // The cell of that frame whose centre is nearest `p`.
    struct Cell {
        int col = 0, row = 0;
    };
    static Cell CellAt(platform::Vec3 p, int maxCol, int maxRow) {
        int col = static_cast<int>(std::lround(p.x / COLUMN_PITCH)) + maxCol / 2;
        float y = p.y + static_cast<float>(maxRow) * ROW_PITCH / 2 - (col % 2 != 0 ? HALF_ROW : 0.f);
        return {col, static_cast<int>(std::lround(y / ROW_PITCH))};
    }
    // Equal within EQUAL_TOLERANCE in x and in y separately.
    static bool SameCell(platform::Vec3 a, platform::Vec3 b) {
        return std::fabs(a.x - b.x) <= EQUAL_TOLERANCE && std::fabs(a.y - b.y) <= EQUAL_TOLERANCE;
    }
};
