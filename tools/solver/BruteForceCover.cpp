/*
 * Counts the distinct solutions of a cover problem by plain recursion over the pieces. Walk keeps
 * the covers per cell and the shapes laid so far; each step changes them and undoes the change on
 * return. Once the pieces run out, a board with its needs met goes into a set, so swapping equal
 * pieces adds nothing.
 */
#include "tools/solver/BruteForceCover.h"

#include <algorithm>
#include <set>

namespace {

struct Walk {
    const CoverProblem& problem;
    std::vector<int> covers;
    std::vector<std::vector<LatticePoint>> laid;  // one entry per piece on the board
    std::set<std::vector<std::vector<LatticePoint>>> found;

    int CellAt(LatticePoint p) const {
        for (size_t i = 0; i < problem.cells.size(); ++i)
            if (problem.cells[i].at == p) return static_cast<int>(i);
        return -1;
    }

    void Piece(size_t index) {
        if (index == problem.pieces.size()) return Finish();
        Piece(index + 1);  // stays in the tray
        const auto& shape = problem.pieces[index].cells;
        if (shape.empty()) return;
        for (const CoverProblem::Cell& anchor : problem.cells) {
            std::vector<int> under;
            std::vector<LatticePoint> points;
            for (const LatticePoint& offset : shape) {
                int c = CellAt(anchor.at + offset);
                int capacity = c < 0 ? 0 : CoverProblem::Capacity(problem.cells[c].type);
                // A negative capacity, a black hole, never fills up. Breaking off leaves `under`
                // shorter than the shape, which rejects the anchor below.
                if (c < 0 || (capacity >= 0 && covers[c] >= capacity)) break;
                under.push_back(c);
                points.push_back(anchor.at + offset);
            }
            if (under.size() != shape.size()) continue;
            for (int c : under) ++covers[c];
            std::sort(points.begin(), points.end());
            // A piece wholly on black holes is not recorded, so it counts the same as one in the
            // tray.
            const bool counts = std::any_of(under.begin(), under.end(),
                                            [&](int c) { return problem.cells[c].type != HexagonType::eBlackHole; });
            if (counts) laid.push_back(points);
            Piece(index + 1);
            if (counts) laid.pop_back();
            for (int c : under) --covers[c];
        }
    }

    void Finish() {
        for (size_t i = 0; i < problem.cells.size(); ++i)
            if (CoverProblem::Need(problem.cells[i].type) > covers[i]) return;
        // Sorts a copy, since `laid` must keep its stack order for pop_back.
        auto key = laid;
        std::sort(key.begin(), key.end());
        found.insert(key);
    }
};

}  // namespace

long BruteForceCover::Count(const CoverProblem& problem) {
    Walk walk{problem, std::vector<int>(problem.cells.size(), 0), {}, {}};
    walk.Piece(0);
    return static_cast<long>(walk.found.size());
}
