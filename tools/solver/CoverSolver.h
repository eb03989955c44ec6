#pragma once
#include <vector>

#include "tools/solver/CellSet.h"
#include "tools/solver/CoverProblem.h"

// Exact search of a round: every way to lay pieces on the board, each moved only by a
// translation on the lattice, so that each normal cell is covered once, each fill-twice cell
// twice, fixed cells never and black holes by anything. Pieces may stay in the tray, since
// the game asks only for a covered board. Pieces of one shape are interchangeable: swapping
// two of them is the same solution.
//
// Every placement of every shape is found once up front; the search then covers, at each
// step, the open cell that the fewest placements still fit (a fill-twice cell needing two
// takes its covers in placement order, so no pair is counted twice).
class CoverSolver {
public:
    struct Placed {
        int piece = 0;           // index into the problem's pieces
        std::vector<int> cells;  // board cells under it, in hexagon order
    };
    struct Result {
        long solutions = 0;                 // at most the cap
        bool capped = false;                // the count reached the cap: there may be more
        long nodes = 0;                     // search steps taken
        std::vector<int> firstPathOptions;  // placements open at each step on the way to the first solution
        std::vector<Placed> first;          // the first solution found
    };

    explicit CoverSolver(const CoverProblem& problem);

    // Counts solutions, stopping at `cap` (at least 1).
    Result Solve(long cap) const;
    // How many places on the empty board each piece of the problem fits.
    std::vector<int> PlacementsPerPiece() const;

private:
    struct Placement {
        int shape = 0;
        CellSet cells;           // coverable cells it covers (black holes are not among them)
        std::vector<int> board;  // board cells under it, in the shape's cell order
    };
    struct Search;

    size_t mPieceCount = 0;
    int mCoverable = 0;                          // cells with a bit: the ones a piece can cover and count
    CellSet mNeed;                               // cells that must be covered
    CellSet mTwice;                              // fill-twice cells
    std::vector<int> mBoardCell;                 // bit -> board cell
    std::vector<std::vector<int>> mShapePieces;  // shape -> its pieces, normal ones first
    std::vector<Placement> mPlacements;          // by shape, then by board position
};
