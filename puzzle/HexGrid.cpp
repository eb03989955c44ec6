/*
 * Splits the cells of a board into rings by walking outward from the frame's centre, one step of
 * neighbours at a time. FindCyclePoints drives the walk and GetNextCycle supplies each following
 * ring, with a shared visited list that keeps the walk from turning back. Positions are matched
 * through HexGeometry::SameCell, so a computed neighbour need not equal the stored position
 * exactly.
 */
#include "puzzle/HexGrid.h"

#include "platform/Engine.h"
#include "puzzle/HexGeometry.h"

namespace {

// Index of the first position in the same cell as p, or -1.
int FindEqual(const std::vector<platform::Vec3>& posList, platform::Vec3 p) {
    for (size_t i = 0; i < posList.size(); ++i)
        if (HexGeometry::SameCell(posList[i], p)) return static_cast<int>(i);
    return -1;
}

bool Listed(const std::vector<platform::Vec3>& list, platform::Vec3 p) { return FindEqual(list, p) >= 0; }

bool Skipped(HexagonType type) { return type == HexagonType::eFixed || type == HexagonType::eBlackHole; }

// Takes the elements in a uniformly random order.
void Shuffle(std::vector<platform::Vec3>& ring) {
    auto& engine = platform::Engine::Get();
    for (size_t i = 0; i + 1 < ring.size(); ++i) {
        // The index stays in range only if the draw leaves out its upper bound: with 4 elements
        // and i = 1 it gives 0 to 2, so j is 1 to 3.
        size_t j = i + static_cast<size_t>(engine.RandomInt(0, static_cast<int>(ring.size() - i)));
        std::swap(ring[i], ring[j]);
    }
}

}  // namespace

std::vector<platform::Vec3> HexGrid::GetNextCycle(const std::vector<platform::Vec3>& cyclePosList,
                                                  const std::vector<platform::Vec3>& mapPos,
                                                  std::vector<platform::Vec3>& checkList) {
    std::vector<platform::Vec3> next;
    for (platform::Vec3 p : cyclePosList) {
        for (platform::Vec2 d : HexGeometry::NEIGHBOURS) {
            int found = FindEqual(mapPos, {p.x + d.x, p.y + d.y, 0});
            if (found < 0 || Listed(checkList, mapPos[found])) continue;
            // The stored position is passed on, not the computed sum, so rounding errors do not
            // add up from ring to ring. Marking it at once lists a cell a single time even when
            // two cells of the ring touch it.
            next.push_back(mapPos[found]);
            checkList.push_back(mapPos[found]);
        }
    }
    return next;
}

std::vector<std::vector<platform::Vec3>> HexGrid::FindCyclePoints(int maxCol, int maxRow,
                                                                  const std::vector<platform::Vec3>& posList,
                                                                  const std::vector<HexagonType>& types) {
    std::vector<std::vector<platform::Vec3>> rings;
    std::vector<bool> found(posList.size(), false);
    size_t foundCount = 0;
    // In a 5 × 4 frame this is cell (2, 2) at (0, 0). The board may have a gap there; the walk
    // still starts from its neighbours.
    std::vector<platform::Vec3> current{HexGeometry::CellCentre(maxCol / 2, maxRow / 2, maxCol, maxRow)};
    std::vector<platform::Vec3> visited = current;
    while (foundCount < posList.size()) {
        std::vector<platform::Vec3> ring;
        for (platform::Vec3 p : current) {
            int i = FindEqual(posList, p);
            if (i < 0 || found[i]) continue;
            found[i] = true;
            ++foundCount;
            if (!Skipped(types[i])) ring.push_back(p);
        }
        if (!ring.empty()) {
            Shuffle(ring);
            rings.push_back(std::move(ring));
        }
        // The walk continues from current, because ring lacks the fixed cells and black holes and
        // may already have been moved from.
        current = GetNextCycle(current, posList, visited);
        if (current.empty()) break;
    }
    // Cells the walk cannot reach from the centre (a board in several parts) still grow, last.
    std::vector<platform::Vec3> rest;
    for (size_t i = 0; i < posList.size(); ++i)
        if (!found[i] && !Skipped(types[i])) rest.push_back(posList[i]);
    if (!rest.empty()) rings.push_back(std::move(rest));
    return rings;
}
