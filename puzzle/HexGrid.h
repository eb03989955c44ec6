#pragma once
#include <vector>

#include "platform/Math.h"
#include "puzzle/HexagonType.h"

// The ring order in which the end-of-level show visits the cells of a board.
class HexGrid {
public:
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
