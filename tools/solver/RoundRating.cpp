/*
 * Rates one round by adding up what its pieces and cells show and what an exact search meets. Of
 * counts the problem's parts first, then asks one CoverSolver for the placements per piece and for
 * a capped solution count, and finally blends these figures into the rating.
 */
#include "tools/solver/RoundRating.h"

#include <algorithm>
#include <cmath>

#include "tools/solver/CoverSolver.h"

RoundRating RoundRating::Of(const CoverProblem& problem) {
    RoundRating r;
    int hexagons = 0;
    for (const CoverProblem::Cell& c : problem.cells) {
        r.cells += CoverProblem::Need(c.type) > 0 ? 1 : 0;
        r.fill2 += c.type == HexagonType::eFill2 ? 1 : 0;
        r.holes += c.type == HexagonType::eBlackHole ? 1 : 0;
    }
    for (const CoverProblem::Piece& p : problem.pieces) {
        ++r.pieces;
        r.interference += p.type == PiecesType::eInterfrence ? 1 : 0;
        hexagons += static_cast<int>(p.cells.size());
    }
    r.meanSize = r.pieces > 0 ? static_cast<double>(hexagons) / r.pieces : 0;
    const CoverSolver solver(problem);
    // A piece that fits in 8 places adds 3 bits; one that fits nowhere is counted as 1 and adds
    // nothing, as log2 of 0 would be minus infinity.
    for (int places : solver.PlacementsPerPiece()) r.spreadBits += std::log2(static_cast<double>(std::max(1, places)));
    const CoverSolver::Result result = solver.Solve(SOLUTION_CAP);
    r.solutions = result.solutions;
    r.nodes = result.nodes;
    for (int options : result.firstPathOptions) r.guessBits += std::log2(static_cast<double>(options));
    // Many solutions make a round easier, so they are subtracted: the cap of 1000 takes off about
    // 39.9. With none, the maximum with 1 makes this term zero.
    r.rating = r.spreadBits + GUESS_WEIGHT * r.guessBits + std::log2(static_cast<double>(r.nodes)) +
               SPECIAL_WEIGHT * (r.fill2 + r.holes) + INTERFERENCE_WEIGHT * r.interference -
               SOLUTION_WEIGHT * std::log2(static_cast<double>(std::max(1L, r.solutions)));
    return r;
}
