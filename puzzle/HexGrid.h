#pragma once
#include <vector>

#include "platform/Math.h"
#include "puzzle/HexagonType.h"
#include "core/ZRKDefine.h"

// Geometry of the flat-topped hexagon grid shared by the board, the pieces and the tray,
// and the ring order in which the end-of-level show visits the cells.
class HexGrid {
public:
    static constexpr float HEXAGON_RADIUS = ZRKDefine::HEXAGON_RADIUS;
    static constexpr float IN_RADIUS = 40.703197f;    // centre to edge midpoint; also the snapping distance
    static constexpr float IN_DIAMETER = 81.406395f;  // between neighbouring centres; the row pitch
    static constexpr float X_DIST = 70.5f;            // column pitch
    static constexpr float TRAY_SCALE = 0.56f;        // tray relative to the board
    static constexpr float EQUAL_TOLERANCE = 2.f;

    // Equal within 2 units in x and in y separately.
    static bool IsVectorEqual(platform::Vec3 a, platform::Vec3 b);
    // The centre cell of a frame of maxCol columns and maxRow rows.
    static platform::Vec3 FrameCentre(int maxCol, int maxRow);
    // Index of the first position equal to p, or -1.
    static int FindEqual(const std::vector<platform::Vec3>& posList, platform::Vec3 p);

    // Rings of cell positions from the frame's centre outward, each ring shuffled; fixed cells
    // and black holes are walked through but not listed. `types` is parallel to `posList`.
    static std::vector<std::vector<platform::Vec3>> FindCyclePoints(int maxCol, int maxRow,
                                                                   const std::vector<platform::Vec3>& posList,
                                                                   const std::vector<HexagonType>& types);
    // The cells next to a ring that the walk has not visited yet; marks them visited.
    static std::vector<platform::Vec3> GetNextCycle(const std::vector<platform::Vec3>& cyclePosList,
                                                    const std::vector<platform::Vec3>& mapPos,
                                                    std::vector<platform::Vec3>& checkList);
};
