/*
 * Solves a cover problem by exhaustive search with bit sets. The constructor gives each coverable
 * cell a bit, groups pieces of equal shape and lists every placement that fits the board. Solve
 * then runs a depth-first search that takes the needed cell with the fewest placements, tries each
 * of them and passes a filtered list to the next depth. Working with shapes instead of pieces
 * keeps swaps of equal pieces from counting as new solutions.
 */
#include "tools/solver/CoverSolver.h"

#include <algorithm>
#include <array>
#include <climits>
#include <map>

namespace {

// A piece's cells moved so that the least of them is the origin: equal shapes, equal lists.
std::vector<LatticePoint> Normalised(std::vector<LatticePoint> cells) {
    std::sort(cells.begin(), cells.end());
    // cells[0] is subtracted from the others before it is zeroed itself. Cells (0, 0) and (-1, -1)
    // become (0, 0) and (1, 1), the same list as a piece given from its other end.
    for (size_t i = 1; i < cells.size(); ++i) cells[i] = cells[i] - cells[0];
    if (!cells.empty()) cells[0] = {};
    return cells;
}

}  // namespace

CoverSolver::CoverSolver(const CoverProblem& problem) {
    std::map<LatticePoint, int> cellAt;
    std::vector<int> bitOf(problem.cells.size(), -1);
    for (size_t i = 0; i < problem.cells.size(); ++i) {
        const CoverProblem::Cell& c = problem.cells[i];
        cellAt[c.at] = static_cast<int>(i);
        // Black holes and blocked cells keep bit -1, but stay in cellAt so the placement test can
        // tell them from points off the board.
        if (CoverProblem::Capacity(c.type) <= 0) continue;
        bitOf[i] = mCoverable++;
        mBoardCell.push_back(static_cast<int>(i));
        if (CoverProblem::Need(c.type) > 0) mNeed.Add(bitOf[i]);
        if (c.type == HexagonType::eFill2) mTwice.Add(bitOf[i]);
    }
    mPieceCount = problem.pieces.size();
    std::map<std::vector<LatticePoint>, int> shapeOf;
    std::vector<std::vector<LatticePoint>> shapes;
    for (size_t p = 0; p < problem.pieces.size(); ++p) {
        if (problem.pieces[p].cells.empty()) continue;  // covers nothing, wherever it lies
        auto shape = Normalised(problem.pieces[p].cells);
        // emplace leaves a known shape's index alone, so an equal piece joins the existing group.
        auto [it, added] = shapeOf.emplace(shape, static_cast<int>(shapes.size()));
        if (added) shapes.push_back(shape), mShapePieces.emplace_back();
        mShapePieces[it->second].push_back(static_cast<int>(p));
    }
    for (size_t s = 0; s < shapes.size(); ++s) {
        // A normalised shape contains the origin, so its first cell lies on the anchor and each
        // position turns up exactly once. Black holes serve as anchors too, since a piece may rest
        // partly on them.
        for (const CoverProblem::Cell& anchor : problem.cells) {
            Placement placement{static_cast<int>(s), {}, {}};
            bool fits = true;
            for (const LatticePoint& offset : shapes[s]) {
                auto it = cellAt.find(anchor.at + offset);
                if (it == cellAt.end() || CoverProblem::Capacity(problem.cells[it->second].type) == 0) {
                    fits = false;
                    break;
                }
                placement.board.push_back(it->second);
                // `board` records every cell under the piece, `cells` only those whose covers are
                // counted.
                if (bitOf[it->second] >= 0) placement.cells.Add(bitOf[it->second]);
            }
            // Lying wholly on black holes changes nothing: the same as staying in the tray.
            if (fits && !placement.cells.Empty()) mPlacements.push_back(std::move(placement));
        }
    }
}

struct CoverSolver::Search {
    const CoverSolver& solver;
    long cap;
    Result result;
    std::vector<int> remaining;           // pieces left per shape
    std::vector<std::vector<int>> valid;  // per depth: placements that still fit
    std::vector<int> path, pathOptions;
    std::array<int, CellSet::CAPACITY> counts{};

    // False once the cap is reached.
    bool Run(size_t depth, int nValid, CellSet free1, CellSet free2) {
        ++result.nodes;
        // free1 holds cells that take at least one more cover, free2 those that take two. The
        // search is done when no needed cell is left in free1.
        const CellSet open = free1 & solver.mNeed;
        if (open.Empty()) return Record();
        const std::vector<Placement>& all = solver.mPlacements;
        const int* v = valid[depth].data();
        // `counts` is shared by all depths; that works because it is read only before the
        // recursion, and the result is kept in locals.
        open.ForEach([&](int b) { counts[b] = 0; });
        for (int i = 0; i < nValid; ++i) (all[v[i]].cells & open).ForEach([&](int b) { ++counts[b]; });
        // Each solution must cover this cell, so branching on it alone misses none, and the fewest
        // choices keep the tree small.
        int best = -1, bestCount = INT_MAX;
        open.ForEach([&](int b) {
            if (counts[b] < bestCount) best = b, bestCount = counts[b];
        });
        // No placement reaches the cell: a dead end here, but the search goes on elsewhere.
        if (bestCount == 0) return true;
        // A cell that still needs two covers takes them in placement order.
        const bool twice = free2.Has(best);
        for (int i = 0; i < nValid; ++i) {
            const Placement& p = all[v[i]];
            if (!p.cells.Has(best)) continue;
            // A cell still in free2 loses only that mark with its first cover and leaves free1
            // with the second.
            const CellSet f1 = free1.Without(p.cells.Without(free2));
            const CellSet f2 = free2.Without(p.cells);
            --remaining[p.shape];
            int* out = valid[depth + 1].data();
            int n = 0;
            for (int j = 0; j < nValid; ++j) {
                const Placement& q = all[v[j]];
                if (remaining[q.shape] == 0 || !q.cells.SubsetOf(f1)) continue;
                // For placements 3 and 7 on the same cell, only 3 then 7 is tried. The same
                // placement may follow itself if another piece of that shape remains.
                if (twice && j < i && q.cells.Has(best)) continue;
                out[n++] = v[j];
            }
            path.push_back(v[i]);
            pathOptions.push_back(bestCount);
            const bool more = Run(depth + 1, n, f1, f2);
            path.pop_back();
            pathOptions.pop_back();
            ++remaining[p.shape];
            if (!more) return false;
        }
        return true;
    }

    bool Record() {
        if (result.solutions++ == 0) {
            result.firstPathOptions = pathOptions;
            // The path knows only shapes, so concrete pieces are handed out in order: the first
            // use of a shape shared by pieces 2 and 5 gets 2.
            std::vector<size_t> used(solver.mShapePieces.size(), 0);
            for (int p : path) {
                const Placement& placement = solver.mPlacements[p];
                result.first.push_back(
                    {solver.mShapePieces[placement.shape][used[placement.shape]++], placement.board});
            }
        }
        result.capped = result.solutions >= cap;
        return !result.capped;
    }
};

CoverSolver::Result CoverSolver::Solve(long cap) const {
    // The cap is raised to at least 1, so zero or less stops at the first solution.
    Search search{*this, std::max(1L, cap), {}, {}, {}, {}, {}, {}};
    for (const auto& pieces : mShapePieces) search.remaining.push_back(static_cast<int>(pieces.size()));
    // Each step lays one piece, so the depth never exceeds the piece count.
    size_t pieces = 0;
    for (const auto& list : mShapePieces) pieces += list.size();
    // One list more than there are pieces, because Run writes to the next depth. Full size from
    // the start means the buffers never move while an outer Run still points into them.
    search.valid.assign(pieces + 1, std::vector<int>(mPlacements.size()));
    for (size_t i = 0; i < mPlacements.size(); ++i) search.valid[0][i] = static_cast<int>(i);
    // free1 starts with all coverable cells, including those that need no cover, as pieces may lie
    // there.
    CellSet free1, free2 = mTwice;
    for (int b = 0; b < mCoverable; ++b) free1.Add(b);
    search.Run(0, static_cast<int>(mPlacements.size()), free1, free2);
    return search.result;
}

std::vector<int> CoverSolver::PlacementsPerPiece() const {
    // Pieces of one shape share its count: 14 placements give 14 to each of them. A piece without
    // cells belongs to no shape and stays at 0.
    std::vector<int> perShape(mShapePieces.size(), 0), out(mPieceCount, 0);
    for (const Placement& p : mPlacements) ++perShape[p.shape];
    for (size_t s = 0; s < mShapePieces.size(); ++s)
        for (int piece : mShapePieces[s]) out[piece] = perShape[s];
    return out;
}
