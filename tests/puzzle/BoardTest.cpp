/*
 * Checks the rules of the puzzle board on a five-cell layout: where a piece fits, when the board
 * is solved, how obstacles change what it needs, and which piece a hint picks. MakeBoard builds
 * the layout, and the unnamed enum holds the indices of its cells in Cells(), so the enum and the
 * record list must keep the same order. Cover counts live in the board, and the tests raise and
 * lower them to reach the state they want.
 */
#include <gtest/gtest.h>

#include "core/ZRKTools.h"
#include "puzzle/Board.h"
#include "puzzle/HexGeometry.h"

namespace {

using platform::Vec2;
using platform::Vec3;
using HT = HexagonType;

// Around column 3, row 3 of a 7 × 7 frame: the centre normal, a fill-twice cell above it, a
// black hole below, a fixed cell to the upper right, a normal cell to the upper left.
enum { NORMAL, FILL2, HOLE, FIXED, LEFT };

Board MakeBoard() {
    struct At {
        int col, row;
        HT type;
    };
    std::vector<ZRKHexaInfo> records;
    for (At c : {At{3, 3, HT::eNormal}, At{3, 4, HT::eFill2}, At{3, 2, HT::eBlackHole}, At{4, 4, HT::eFixed},
                 At{2, 4, HT::eNormal}}) {
        ZRKHexaInfo info;
        info.Name = std::to_string(c.col) + "_" + std::to_string(c.row);
        info.HexaType = c.type;
        info.Position = HexGeometry::CellCentre(c.col, c.row, 7, 7);
        records.push_back(info);
    }
    return Board(records, 7, 7);
}

Vec2 Centre(const Board& board, int cell) { return board.Cells()[cell].centre.XY(); }

TEST(BoardTest, APieceFitsOnlyWhereEachHexagonFindsAFreeCellOfItsOwn) {
    const Board empty = MakeBoard();
    const Vec2 normal = Centre(empty, NORMAL);
    struct Case {
        const char* what;
        std::vector<int> coveredBefore;
        std::vector<Vec2> hexagons;
        std::vector<int> cells;  // empty: no fit
    };
    // The distance limit is inclusive: a hexagon exactly this far from a cell's centre still fits,
    // while 40.71 is already too far.
    const float r = HexGeometry::INNER_RADIUS;
    const Case cases[] = {
        {"a free normal cell", {}, {normal}, {NORMAL}},
        {"a covered normal cell", {NORMAL}, {normal}, {}},
        {"a fill-twice cell under one piece", {FILL2}, {Centre(empty, FILL2)}, {FILL2}},
        {"a fill-twice cell under two pieces", {FILL2, FILL2}, {Centre(empty, FILL2)}, {}},
        {"a black hole, however full", {HOLE, HOLE, HOLE}, {Centre(empty, HOLE)}, {HOLE}},
        {"a fixed cell", {}, {Centre(empty, FIXED)}, {}},
        {"off the board", {}, {normal + Vec2{0, -3 * HexGeometry::ROW_PITCH}}, {}},
        {"exactly one inner radius away", {}, {normal + Vec2{r, 0}}, {NORMAL}},
        {"just beyond one inner radius", {}, {normal + Vec2{-40.71f, 0}}, {}},
        {"two hexagons near one free cell", {}, {normal, normal + Vec2{1, 1}}, {}},
        {"two cells, in the hexagons' order", {}, {Centre(empty, LEFT), normal}, {LEFT, NORMAL}},
        {"one hexagon over a fixed cell", {}, {normal, Centre(empty, FIXED)}, {}},
    };
    for (const Case& c : cases) {
        // A fresh board for each case, since covering cells changes its counts.
        Board board = MakeBoard();
        for (int cell : c.coveredBefore) board.Cover(cell);
        // The stale 99 shows that Fit replaces what the list held, and that a failed fit leaves it
        // empty even when an earlier hexagon had found a cell.
        std::vector<int> cells{99};
        EXPECT_EQ(board.Fit(c.hexagons, cells), !c.cells.empty()) << c.what;
        EXPECT_EQ(cells, c.cells) << c.what;
    }
}

TEST(BoardTest, SolvedWhenNormalCellsHoldOnePieceAndFillTwiceCellsTwo) {
    Board board = MakeBoard();
    EXPECT_EQ(board.Needed(), 4);  // two normal cells and a fill-twice cell

    // Covers on the black hole do not count, so this makes 1 for NORMAL, 1 for LEFT and 1 for
    // FILL2: 3 of the 4 needed.
    for (int cell : {HOLE, HOLE, NORMAL, FILL2, LEFT}) board.Cover(cell);
    EXPECT_EQ(board.Covered(), 3);
    EXPECT_FALSE(board.IsSolved());
    board.Cover(FILL2);
    EXPECT_TRUE(board.IsSolved());
    board.UnCover(FILL2);
    EXPECT_FALSE(board.IsSolved());

    // A count outside the type's range is refused and left as it was.
    EXPECT_THROW(board.Cover(NORMAL), AssertError);
    EXPECT_THROW(board.Cover(FIXED), AssertError);
    board.ClearCover(LEFT);
    EXPECT_THROW(board.UnCover(LEFT), AssertError);
    EXPECT_EQ(board.Cells()[NORMAL].coverCount, 1);
    EXPECT_EQ(board.Cells()[LEFT].coverCount, 0);
}

TEST(BoardTest, ObstaclesAndUntypedCellsChangeWhatTheBoardNeeds) {
    std::vector<ZRKHexaInfo> records(3);
    records[0].Name = "untyped";
    records[0].HexaType = HT::eNone;  // needs nothing, so it cannot keep the board from being solved
    records[1].Name = "turned";
    records[2].Name = "plain";
    Board board(records, 7, 7);
    // The two records that keep their default type need one piece each, as normal cells do.
    EXPECT_EQ(board.Needed(), 2);
    // The result is the index of the cell with that name. As a black hole the cell needs nothing,
    // so the need drops from 2 to 1; the fill-twice cell below then raises it back to 2.
    EXPECT_EQ(board.ApplyObstacle({HT::eBlackHole, "turned"}), 1);
    EXPECT_EQ(board.Needed(), 1);
    EXPECT_EQ(board.ApplyObstacle({HT::eFill2, "plain"}), 2);
    EXPECT_EQ(board.Needed(), 2);
    EXPECT_THROW(board.ApplyObstacle({HT::eFill2, "missing"}), AssertError);
}

TEST(BoardTest, AHintPointsAtTheLastUncoveredNormalCellFirstAndSkipsShownGhosts) {
    Board board = MakeBoard();
    auto piece = [&](int id, std::vector<int> cells) {
        ZRKPieceInfo p;
        p.Id = id;
        // Hexagon positions are relative to the hint position, so adding the two gives back the
        // cell's centre.
        p.HintPos = board.Cells()[cells[0]].centre;
        for (int cell : cells) {
            ZRKHexaInfo hexa;
            hexa.Position = board.Cells()[cell].centre - p.HintPos;
            p.HexaList.push_back(hexa);
        }
        return p;
    };
    const std::vector<ZRKPieceInfo> pieces = {piece(0, {FILL2}), piece(1, {NORMAL}), piece(2, {LEFT})};
    // Of the uncovered normal cells, LEFT has index 4 and NORMAL index 0, so the piece over LEFT
    // wins.
    EXPECT_EQ(board.FindHint(pieces, {}), 2);
    EXPECT_EQ(board.FindHint(pieces, {2}), 1);
    board.Cover(NORMAL);
    EXPECT_EQ(board.FindHint(pieces, {2}), 0);  // fill-twice cells come after every normal cell
    // Piece 1 is out because its cell is covered, and the other two are already shown, which
    // leaves nothing to hint at.
    EXPECT_EQ(board.FindHint(pieces, {0, 2}), -1);
}

}  // namespace
