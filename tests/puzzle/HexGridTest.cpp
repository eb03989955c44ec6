/*
 * Checks the hexagon geometry, the grouping of cells into rings around the centre, and the
 * enlarged touch outline of a piece. Positions turns column and row pairs into centres in a 7 by 7
 * frame, and RingSizes reduces the rings to their lengths, so most ring checks compare counts, not
 * coordinates.
 */
#include <gtest/gtest.h>

#include "puzzle/HexGeometry.h"
#include "puzzle/HexGrid.h"
#include "puzzle/ZRKDragDropItem.h"
#include "tests/puzzle/LevelPlayFixture.h"
#include "tests/support/engine/EngineFixture.h"

namespace {

using platform::Vec2;
using platform::Vec3;

class HexGridTest : public EngineFixture {
protected:
    static std::vector<Vec3> Positions(const std::vector<TestLevel::Cell>& cells) {
        std::vector<Vec3> pos;
        for (auto& c : cells) pos.push_back(HexGeometry::CellCentre(c.col, c.row, 7, 7));
        return pos;
    }
    static std::vector<size_t> RingSizes(const std::vector<std::vector<Vec3>>& rings) {
        std::vector<size_t> sizes;
        for (auto& r : rings) sizes.push_back(r.size());
        return sizes;
    }
};

TEST_F(HexGridTest, FrameCentreAndPositionTolerance) {
    // Integer division picks cell 3, 3. With six rows its centre is not at y 0 but 40.7 above it.
    Vec3 c = HexGeometry::CellCentre(7 / 2, 6 / 2, 7, 6);
    EXPECT_FLOAT_EQ(c.x, 0);
    EXPECT_NEAR(c.y, 40.703197f, 1e-4);
    // The tolerance is 2 on each axis, inclusive, and z is ignored. These points differ by 2 in x
    // and 2 in y, about 2.83 in a straight line, and still match.
    EXPECT_TRUE(HexGeometry::SameCell({1, 1, 0}, {3, -1, 5}));
    EXPECT_FALSE(HexGeometry::SameCell({0, 0, 0}, {2.01f, 0, 0}));
}

TEST_F(HexGridTest, CellsAndCentresConvertBothWaysAndNeighboursTouch) {
    for (auto [maxCol, maxRow] : {std::pair{7, 6}, std::pair{6, 7}, std::pair{1, 1}})
        for (int col = 0; col < maxCol; ++col)
            for (int row = 0; row < maxRow; ++row) {
                Vec3 centre = HexGeometry::CellCentre(col, row, maxCol, maxRow);
                // Anywhere well inside the cell finds it again.
                for (Vec2 d : {Vec2{0, 0}, Vec2{20, 30}, Vec2{-30, -20}}) {
                    // The two shifted points lie about 36 units from the centre in opposite
                    // directions, so the lookup must round to the nearest cell and not just match
                    // exact centres.
                    HexGeometry::Cell cell = HexGeometry::CellAt(centre + Vec3{d.x, d.y, 0}, maxCol, maxRow);
                    EXPECT_EQ(cell.col, col);
                    EXPECT_EQ(cell.row, row);
                }
            }
    for (Vec2 n : HexGeometry::NEIGHBOURS) EXPECT_NEAR(n.Length(), HexGeometry::ROW_PITCH, 1e-3);
}

TEST_F(HexGridTest, RingsGrowFromTheCentreAndWalkThroughFixedCells) {
    auto cells = TestLevel::Flower(2);
    std::vector<HexagonType> types(cells.size(), HexagonType::eNormal);
    auto rings = HexGrid::FindCyclePoints(7, 7, Positions(cells), types);
    // One centre, its 6 neighbours and the 12 cells around those: all 19 cells of the flower.
    EXPECT_EQ(RingSizes(rings), (std::vector<size_t>{1, 6, 12}));
    EXPECT_TRUE(HexGeometry::SameCell(rings[0][0], HexGeometry::CellCentre(3, 3, 7, 7)));

    // A fixed cell and a black hole are not listed, but the walk goes on through them.
    types[1] = HexagonType::eFixed;
    types[2] = HexagonType::eBlackHole;
    rings = HexGrid::FindCyclePoints(7, 7, Positions(cells), types);
    // Entries 1 and 2 of the flower are the cells above and below the centre, so the first ring
    // drops from 6 to 4. The outer ring stays at 12 because blocked cells still lead on to their
    // neighbours.
    EXPECT_EQ(RingSizes(rings), (std::vector<size_t>{1, 4, 12}));
}

TEST_F(HexGridTest, CellsOutOfReachOfTheCentreStillGetARing) {
    auto cells = TestLevel::Flower(1);
    cells.push_back({0, 0});  // far from the flower
    // Types are matched to cells by index, so the list is sized after the extra cell is added.
    std::vector<HexagonType> types(cells.size(), HexagonType::eNormal);
    auto rings = HexGrid::FindCyclePoints(7, 7, Positions(cells), types);
    EXPECT_EQ(RingSizes(rings), (std::vector<size_t>{1, 6, 1}));
}

TEST_F(HexGridTest, TheTouchOutlinePushesEveryEdgeOutWhicheverWayItRuns) {
    std::vector<Vec2> hexagon;
    for (int k = 0; k < 6; ++k) {
        float a = k * 60.f * 3.14159265f / 180.f;
        hexagon.push_back({HexGeometry::OUTER_RADIUS * std::cos(a), HexGeometry::OUTER_RADIUS * std::sin(a)});
    }
    for (bool reversed : {false, true}) {
        auto path = hexagon;
        if (reversed) std::reverse(path.begin(), path.end());
        auto big = ZRKDragDropItem::CalculateBigColliderPath(path);
        // Each of the six edges yields its own two end points, so neighbouring edges do not share
        // a corner.
        ASSERT_EQ(big.size(), 12u);
        for (size_t i = 0; i < big.size(); i += 2) {
            Vec2 mid = (big[i] + big[i + 1]) * 0.5f;
            // An edge's middle starts one inner radius from the centre. Ending at 1.6 means it
            // moved out by 0.6; an edge pushed inwards by the reversed order would land nearer
            // than it began.
            EXPECT_NEAR(mid.Length(), HexGeometry::INNER_RADIUS * 1.6f, 0.01f)
                << "edge " << i / 2 << (reversed ? " reversed" : "");
        }
    }
}

}  // namespace
