/*
 * Checks the cover solver against counts worked out by hand on small drawn boards, against a
 * brute-force count on random ones, and on level data given in the game's own coordinates. The
 * drawn cases pass from Drawn through Problem, which uses Art and TypeOf to turn characters into
 * lattice cells, to Count, which returns the number of solutions. Two rules run through the
 * expected numbers: swapping equal pieces gives no new solution, and pieces may be left over.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "puzzle/HexGeometry.h"
#include "tools/solver/BruteForceCover.h"
#include "tools/solver/CoverSolver.h"

namespace {

// Boards and pieces drawn on the frame lattice, top row first, odd columns half a row higher.
// Board cells: 'o' normal, '2' fill-twice, '@' black hole, 'x' fixed, '.' none; piece cells '#'.
std::vector<std::pair<LatticePoint, char>> Art(const std::vector<std::string>& rows) {
    std::vector<std::pair<LatticePoint, char>> cells;
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = 0; j < rows[i].size(); ++j)
            if (rows[i][j] != '.') {
                // Heights count in half rows, so neighbours in a column differ by 2 and neighbours
                // in adjoining columns by 1. In a drawing of three rows, column 1 of the top row
                // gets h = 2 * 2 + 1 = 5 and column 1 of the bottom row h = 1.
                const int q = static_cast<int>(j), h = 2 * static_cast<int>(rows.size() - 1 - i) + q % 2;
                cells.push_back({{q, h}, rows[i][j]});
            }
    return cells;
}

// Normal cells reach the default branch, and so would a mistyped character. Problem calls this for
// boards only; a piece's characters carry no type.
HexagonType TypeOf(char c) {
    switch (c) {
    case '2':
        return HexagonType::eFill2;
    case '@':
        return HexagonType::eBlackHole;
    case 'x':
        return HexagonType::eFixed;
    default:
        return HexagonType::eNormal;
    }
}

struct Drawn {
    std::vector<std::string> board;
    std::vector<std::vector<std::string>> normal;
    std::vector<std::vector<std::string>> interference = {};
};

// Cells are named by their running number, and piece ids run on from the normal list into the
// interference list, so they stay unique across both.
CoverProblem Problem(const Drawn& d) {
    CoverProblem p;
    for (auto [at, c] : Art(d.board)) p.cells.push_back({std::to_string(p.cells.size()), at, TypeOf(c)});
    int id = 0;
    for (auto [list, type] : {std::pair{&d.normal, PiecesType::eNormal}, {&d.interference, PiecesType::eInterfrence}})
        for (const auto& art : *list) {
            CoverProblem::Piece piece{id++, type, {}};
            // Offsets are taken from the piece's first drawn cell, which becomes (0, 0). A piece
            // drawing therefore needs at least one '#', or there is no first cell to take.
            for (auto [at, c] : Art(art)) piece.cells.push_back(at - Art(art).front().first);
            p.pieces.push_back(piece);
        }
    return p;
}

// The cap lies far above the counts expected here, so the number returned is the full count and
// not a cut-off one.
long Count(const Drawn& d, long cap = 1000000) { return CoverSolver(Problem(d)).Solve(cap).solutions; }

const std::vector<std::string> SINGLE = {"#"}, DOMINO = {"#", "#"};
const std::vector<std::string> COLUMN3 = {"o", "o", "o"};

TEST(CoverSolverTest, CountsHandDrawnRounds) {
    struct Case {
        const char* what;
        Drawn round;
        long solutions;
    };
    // The column of six arranges four pieces in two equal pairs: 4! / (2! * 2!) = 6. In the flower
    // the outer columns have two cells and take a domino each, which leaves the middle three cells
    // to a domino and the single, in either order: 2.
    const Case cases[] = {
        {"a slanting domino never fits a column", {COLUMN3, {SINGLE, {".#", "#."}}}, 0},
        {"a domino on two cells", {{"o", "o"}, {DOMINO}}, 1},
        {"a single above or below a domino", {COLUMN3, {SINGLE, DOMINO}}, 2},
        {"four equal singles are one way", {{"o", "o", "o", "o"}, {SINGLE, SINGLE, SINGLE, SINGLE}}, 1},
        {"two dominoes and two singles in a column of six",
         {{"o", "o", "o", "o", "o", "o"}, {DOMINO, DOMINO, SINGLE, SINGLE}},
         6},
        {"too little to cover", {COLUMN3, {DOMINO}}, 0},
        {"a flower: the single at either end of the middle column",
         {{"ooo", "ooo", ".o."}, {SINGLE, DOMINO, DOMINO, DOMINO}},
         2},
    };
    for (const Case& c : cases) EXPECT_EQ(Count(c.round), c.solutions) << c.what;
}

TEST(CoverSolverTest, EachSpecialCellTakesItsOwnCovers) {
    struct Case {
        const char* what;
        Drawn round;
        long solutions;
    };
    // A fill-twice cell counts as two covers: "o2o" needs 1 + 2 + 1 = 4, which two dominoes
    // supply, and a further single stays unused. For the black hole above two normal cells, the
    // domino lies either on both normal cells or over the hole with the single below it. That
    // makes 2; laying the spare single on the hole does not count as a third.
    const Case cases[] = {
        {"fill-twice: one piece cannot cover a cell twice", {{"2"}, {SINGLE}}, 0},
        {"fill-twice: two equal singles on one cell", {{"2"}, {SINGLE, SINGLE}}, 1},
        {"fill-twice: two dominoes share the middle", {{"o", "2", "o"}, {DOMINO, DOMINO}}, 1},
        {"fill-twice: a third cover does not fit", {{"o", "2", "o"}, {DOMINO, DOMINO, SINGLE}}, 1},
        {"black hole: a piece may hang over it or not", {{"@", "o", "o"}, {DOMINO, SINGLE}}, 2},
        {"black hole: needs no cover", {{"@", "o"}, {SINGLE}}, 1},
        {"fixed: nothing lies on it", {{"o", "x", "o"}, {{"#", "#", "#"}}}, 0},
        {"fixed: pieces go round it", {{"o", "x", "o"}, {SINGLE, SINGLE}}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(Count(c.round), c.solutions) << c.what;
}

TEST(CoverSolverTest, InterferencePiecesCoverLikeAnyOther) {
    // The board asks only to be covered, so a fitting interference piece opens another way.
    EXPECT_EQ(Count({{"o", "o"}, {DOMINO}, {SINGLE, {"#"}}}), 2);
    // This piece spans two columns and the board has one, so the normal domino remains the sole
    // way.
    EXPECT_EQ(Count({{"o", "o"}, {DOMINO}, {{".#", "#."}}}), 1);
    // With no normal pieces at all, interference pieces alone cover the board, in the same two
    // ways as a normal single and domino would.
    EXPECT_EQ(Count({{"o", "o", "o"}, {}, {DOMINO, SINGLE}}), 2);
}

// The full count for this round is 6, so a cap of 4 cuts the search short and a cap of 1000 does
// not.
TEST(CoverSolverTest, StopsAtTheCapAndKeepsTheFirstSolution) {
    const Drawn many{{"o", "o", "o", "o", "o", "o"}, {DOMINO, DOMINO, SINGLE, SINGLE}};
    CoverSolver::Result r = CoverSolver(Problem(many)).Solve(4);
    EXPECT_EQ(r.solutions, 4);
    EXPECT_TRUE(r.capped);
    std::set<int> covered;
    size_t cells = 0;
    for (const auto& placed : r.first) {
        cells += placed.cells.size();
        covered.insert(placed.cells.begin(), placed.cells.end());
    }
    // Six cells placed and six distinct ones together mean that the kept solution covers the whole
    // board without overlap.
    EXPECT_EQ(cells, 6u);
    EXPECT_EQ(covered.size(), 6u);
    EXPECT_FALSE(CoverSolver(Problem(many)).Solve(1000).capped);
}

// Random boards of up to 12 cells cut into pieces, then changed by obstacles and extra pieces.
CoverProblem RandomRound(std::mt19937& rng) {
    // One draw from 0 to 99 serves as a percentage throughout, so "pick(rng) < 75" holds three
    // times in four.
    std::uniform_int_distribution<int> pick(0, 99);
    CoverProblem p;
    std::vector<LatticePoint> free;
    for (int q = 0; q < 4; ++q)
        for (int r = 0; r < 4; ++r)
            if (pick(rng) < 75) free.push_back({q, 2 * r + q % 2});
    // Shuffling before the cut to 12 makes the dropped cells random; otherwise they would come
    // from the last column. The limit keeps the brute-force count affordable.
    std::shuffle(free.begin(), free.end(), rng);
    free.resize(std::min<size_t>(free.size(), 12));
    for (const LatticePoint& at : free) {
        // The thresholds are cumulative: 12% fill-twice, 8% black hole, 5% fixed and the remaining
        // 75% normal.
        const int roll = pick(rng);
        HexagonType t = roll < 12   ? HexagonType::eFill2
                        : roll < 20 ? HexagonType::eBlackHole
                        : roll < 25 ? HexagonType::eFixed
                                    : HexagonType::eNormal;
        p.cells.push_back({std::to_string(p.cells.size()), at, t});
    }
    // Pieces grown over neighbouring cells, so most rounds have a solution to find.
    std::set<LatticePoint> left(free.begin(), free.end());
    // The six neighbours of a hexagon in half-row heights: two in its own column and two in each
    // adjoining one.
    const LatticePoint steps[] = {{0, 2}, {0, -2}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    while (!left.empty() && p.pieces.size() < 5) {
        std::vector<LatticePoint> cells{*left.begin()};
        left.erase(left.begin());
        const int size = 1 + pick(rng) % 3;
        // The piece grows breadth-first while the list is being walked, so cells are reached by
        // index, which stays valid when push_back reallocates. The erase succeeds just for cells
        // still unclaimed, so no cell goes to two pieces.
        for (size_t k = 0; k < cells.size() && static_cast<int>(cells.size()) < size; ++k)
            for (const LatticePoint& s : steps)
                if (static_cast<int>(cells.size()) < size && left.erase(cells[k] + s)) cells.push_back(cells[k] + s);
        const PiecesType type = pick(rng) < 20 ? PiecesType::eInterfrence : PiecesType::eNormal;
        // Runs backwards so that cells[0], which is subtracted from the others, becomes zero last.
        for (size_t k = cells.size(); k-- > 0;) cells[k] = cells[k] - cells[0];
        p.pieces.push_back({static_cast<int>(p.pieces.size()), type, cells});
    }
    // Half of the rounds get a spare single, which can open further solutions.
    if (pick(rng) < 50) p.pieces.push_back({static_cast<int>(p.pieces.size()), PiecesType::eNormal, {{0, 0}}});
    return p;
}

TEST(CoverSolverTest, AgreesWithBruteForceOnSmallBoards) {
    // The seed fixes the generator's sequence, but the standard leaves distributions and shuffle
    // to the library, so the rounds may differ between standard libraries.
    std::mt19937 rng(14);
    int withSeveral = 0;
    for (int round = 0; round < 200; ++round) {
        const CoverProblem p = RandomRound(rng);
        const long expected = BruteForceCover::Count(p);
        EXPECT_EQ(CoverSolver(p).Solve(1000000).solutions, expected) << "round " << round;
        withSeveral += expected >= 2 ? 1 : 0;
    }
    EXPECT_GE(withSeveral, 20);  // the comparison is not only about empty and unique rounds
}

TEST(CoverSolverTest, ReadsLevelsOnTheGameLattice) {
    // A frame of odd size puts the cells half a row off the origin; positions carry float noise.
    std::vector<ZRKHexaInfo> board;
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) {
            ZRKHexaInfo c;
            // Names are row first, then column, while the loops run column by column. The cell at
            // index 3 * col + row is therefore "row_col": index 4 is "1_1" and index 3 is "0_1".
            c.Name = std::to_string(row) + "_" + std::to_string(col);
            c.Position = HexGeometry::CellCentre(col, row, 3, 3) + platform::Vec3{0.8f, -0.6f, 0};
            board.push_back(c);
        }
    ZRKPieceInfo piece;
    for (int row = 0; row < 3; ++row) {
        ZRKHexaInfo h;
        // The piece sits at an arbitrary spot away from the board; its cells' positions relative
        // to each other give the shape.
        h.Position = {35.25f, 47 + HexGeometry::ROW_PITCH * static_cast<float>(row), 0};
        piece.HexaList.push_back(h);
    }
    std::map<PiecesType, std::vector<ZRKPieceInfo>> pieces{{PiecesType::eNormal, {piece, piece, piece}}};
    CoverProblem p;
    std::string error;
    // Three columns take three pieces, also over a black hole; a fill-twice middle wants a fourth.
    ASSERT_TRUE(CoverProblem::FromLevel(board, {}, pieces, p, error)) << error;
    EXPECT_EQ(CoverSolver(p).Solve(100).solutions, 1);
    ASSERT_TRUE(CoverProblem::FromLevel(board, {{HexagonType::eBlackHole, "1_1"}}, pieces, p, error)) << error;
    // The same p is filled again by each call. Cells merely appended would leave the earlier
    // normal cell at index 4, so this also checks that the old contents are replaced.
    EXPECT_EQ(p.cells[4].type, HexagonType::eBlackHole);
    EXPECT_EQ(CoverSolver(p).Solve(100).solutions, 1);
    // The board now asks for 8 + 2 = 10 covers and three pieces of three cells give 9, hence no
    // solution.
    ASSERT_TRUE(CoverProblem::FromLevel(board, {{HexagonType::eFill2, "1_1"}}, pieces, p, error)) << error;
    EXPECT_EQ(CoverSolver(p).Solve(100).solutions, 0);

    EXPECT_FALSE(CoverProblem::FromLevel(board, {{HexagonType::eFill2, "9_9"}}, pieces, p, error));
    EXPECT_EQ(error, "an obstacle names the missing cell 9_9");
    // Half a row up puts the cell between two lattice heights of its column, which is far more
    // than the noise accepted above.
    board[3].Position.y += HexGeometry::HALF_ROW;
    EXPECT_FALSE(CoverProblem::FromLevel(board, {}, pieces, p, error));
    EXPECT_EQ(error, "board cell 0_1 lies off the hexagon lattice");
}

}  // namespace
