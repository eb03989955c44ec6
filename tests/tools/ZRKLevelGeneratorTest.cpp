/*
 * Tests how a board is cut into pieces: equal seeds give equal cuts, a cut uses each cell once,
 * failed attempts leave no round behind, and a hopeless request ends by itself. Some tests work on
 * bare cell positions through CutRounds, TryCut and RoundBatch, others on the scene through
 * TryGenerateRound and GenerateRound, which add their rounds under RoundRoot. A cut stores its
 * pieces as indices into the list of cells, so a cut only has meaning together with the list it
 * was made from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/ZRKTools.h"
#include "platform/Engine.h"
#include "puzzle/HexGeometry.h"
#include "tests/tools/ToolsFixture.h"
#include "tools/RoundBatch.h"
#include "tools/ZRKHexaRecorder.h"
#include "tools/ZRKLevelGenerator.h"

using platform::Vec3;
using RoundCut = ZRKLevelGenerator::RoundCut;

namespace {

class ZRKLevelGeneratorTest : public ToolsFixture {
protected:
    // Lists the cells in the order of the map's children; the indices in a cut refer to this
    // order.
    std::vector<Vec3> BoardCells() {
        std::vector<Vec3> cells;
        platform::Node* map = mPanel->Find("MapRoot/Map");
        for (size_t i = 0; i < map->ChildCount(); ++i) cells.push_back(map->Child(i)->localPosition);
        return cells;
    }
    // A new generator is built per call, so the stream starts again from the seed and two calls
    // with equal arguments can be compared. The callback receives the cuts one at a time and
    // copies them.
    std::vector<RoundCut> Cut(uint32_t seed, const LevelGenParam& param) {
        std::vector<RoundCut> cuts;
        Generator(seed).CutRounds(BoardCells(), param, [&](auto& cut) { cuts.push_back(cut); });
        return cuts;
    }
    platform::Node* RoundRoot() { return mPanel->Find("RoundRoot"); }
};

TEST_F(ZRKLevelGeneratorTest, SeededCutsRepeatAndCoverEveryCellOnceWithConnectedPieces) {
    MakeBoard(4, 6);
    LevelGenParam param = TypicalParam(4);
    auto first = Cut(77, param);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first, Cut(77, param));
    EXPECT_NE(first, Cut(78, param));
    const auto cells = BoardCells();
    for (const auto& cut : first) {
        // The multiset keeps repeats. If one of the 24 cells were used twice and another left out,
        // its size would still be 24, but the set below would shrink to 23 and reveal it.
        std::multiset<int> used;
        for (const auto& piece : cut) {
            used.insert(piece.begin(), piece.end());
            EXPECT_TRUE(ZRKLevelGenerator::CheckPiece(cells, piece));
        }
        EXPECT_EQ(used.size(), cells.size());
        EXPECT_EQ(std::set<int>(used.begin(), used.end()).size(), cells.size());
        // Only the counts 4, 5 and 6 have a weight in TypicalParam, so no cut may have fewer or
        // more pieces.
        EXPECT_GE(cut.size(), 4u);
        EXPECT_LE(cut.size(), 6u);
    }
}

TEST_F(ZRKLevelGeneratorTest, EachGeneratorDrawsFromItsOwnStream) {
    MakeBoard(4, 6);
    const LevelGenParam param = TypicalParam(3);
    const auto cells = BoardCells();
    const auto alone = Cut(77, param);
    ASSERT_EQ(alone.size(), 3u);
    // Two generators of one seed, attempts interleaved: neither sees the other's draws.
    auto a = Generator(77), b = Generator(77);
    std::vector<RoundCut> fromA, fromB;
    // An attempt may fail, so the loop counts successes; the cap of 1000 keeps a broken generator
    // from looping forever. The cuts must equal those of CutRounds, so failed attempts have to use
    // up the same draws in both.
    for (int i = 0; i < 1000 && fromA.size() < alone.size(); ++i) {
        RoundCut cutA, cutB;
        if (a.TryCut(cells, param, cutA)) fromA.push_back(cutA);
        if (b.TryCut(cells, param, cutB)) fromB.push_back(cutB);
    }
    EXPECT_EQ(fromA, alone);
    EXPECT_EQ(fromB, alone);
    // A parallel batch gives every board its own stream, so the thread count changes nothing.
    RoundBatch::Options options;
    options.param = param;
    options.seed = 5;
    // All six boards are the same, so a difference between two results can only come from their
    // random streams.
    const std::vector<std::vector<Vec3>> boards(6, cells);
    const auto serial = RoundBatch::CutBoards(boards, options);
    options.jobs = 4;
    EXPECT_EQ(RoundBatch::CutBoards(boards, options), serial);
    EXPECT_NE(serial[0], serial[1]);
}

TEST_F(ZRKLevelGeneratorTest, UnweightedDrawsRaiseTheAssert) {
    MakeBoard(4, 5);
    LevelGenParam noCounts = TypicalParam(1);
    // These are the only piece counts TypicalParam gives a weight, so nothing is left to draw
    // from.
    noCounts.Piece4Weight = noCounts.Piece5Weight = noCounts.Piece6Weight = 0;
    auto generator = Generator();
    EXPECT_THROW(generator.RandomPieceCount(noCounts), AssertError);
    LevelGenParam noTypes = TypicalParam(1);
    noTypes.PieceType1Weight = noTypes.PieceType2Weight = noTypes.PieceType3Weight = noTypes.PieceType4Weight =
        noTypes.PieceType5Weight = 0;
    EXPECT_THROW(generator.TryGenerateRound(mPanel, noTypes), AssertError);
    // The assert must be raised before a round node is left in the scene.
    EXPECT_EQ(RoundRoot()->ChildCount(), 0u);
}

TEST_F(ZRKLevelGeneratorTest, AttemptsThatCannotPlaceSpareCellsFail) {
    MakeBoard(4, 5);
    auto generator = Generator();
    struct Case {
        const char* name;
        int deviation;
        int typeWeights[5];
    };
    // The piece count is fixed at four for a board of 20 cells. In the second case the pieces
    // start with one cell each, which leaves 16 over, and a deviation of 5 must not let them take
    // these in.
    const Case cases[] = {
        {"zero deviation", 0, {0, 1, 1, 1, 1}},
        {"only single cells", 5, {1, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        LevelGenParam p = TypicalParam(1);
        p.PieceDeviation = c.deviation;
        p.PieceType1Weight = c.typeWeights[0], p.PieceType2Weight = c.typeWeights[1];
        p.PieceType3Weight = c.typeWeights[2], p.PieceType4Weight = c.typeWeights[3];
        p.PieceType5Weight = c.typeWeights[4];
        p.Piece4Weight = 1, p.Piece5Weight = p.Piece6Weight = 0;  // base sizes stay below 20
        // One generator serves all attempts, so each attempt continues the stream and tries other
        // draws.
        for (int i = 0; i < 20; ++i) EXPECT_FALSE(generator.TryGenerateRound(mPanel, p)) << c.name;
    }
    EXPECT_EQ(RoundRoot()->ChildCount(), 0u);
}

TEST_F(ZRKLevelGeneratorTest, SingleCellsOnlyCutABoardOfExactlyThatMany) {
    MakeBoard(1, 4);
    // Four pieces of one cell fill the 1 by 4 board exactly: no cells are spare, so the attempt
    // that fails on a larger board succeeds here.
    LevelGenParam p;
    p.MaxRound = 1;
    p.Piece4Weight = 1;
    p.PieceType1Weight = 1;
    ASSERT_TRUE(Generator().TryGenerateRound(mPanel, p));
    platform::Node* round = RoundRoot()->Child(0);
    EXPECT_EQ(round->Name(), "Round1");
    ASSERT_EQ(round->ChildCount(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(round->Child(i)->ChildCount(), 1u);
}

TEST_F(ZRKLevelGeneratorTest, MaxRoundZeroAndTooSmallBoardsReturnAtOnce) {
    MakeBoard(1, 3);
    auto generator = Generator();
    LevelGenParam p = TypicalParam(0);
    // Asking for no rounds returns before anything about a round is logged.
    EXPECT_EQ(generator.GenerateRound(mPanel, p, true), 0);
    EXPECT_FALSE(mLog.Contains("Round"));
    p.MaxRound = 2;
    EXPECT_EQ(generator.GenerateRound(mPanel, p, true), 0);
    // The message says that the map is too small and needs at least 4 hexagons; this board has 3.
    EXPECT_TRUE(mLog.Contains("地图太小，至少需要4个六边形"));
    EXPECT_EQ(mFakeTime, 0.f);  // no attempt ran against the budget
}

TEST_F(ZRKLevelGeneratorTest, HopelessRequestsStopAtTheTimeBudget) {
    MakeBoard(4, 5);
    LevelGenParam p = TypicalParam(3);
    p.PieceDeviation = 0;  // four pieces of at most four cells never fill twenty
    p.Piece5Weight = p.Piece6Weight = p.PieceType5Weight = 0;
    // The fixture's clock moves with each reading, so the budget runs out after a number of
    // attempts and not after real waiting. The result is 0 and the log says that only 0 rounds
    // were made.
    EXPECT_EQ(Generator().GenerateRound(mPanel, p, false), 0);
    EXPECT_TRUE(mLog.Contains("只成功生成了0个Round"));
}

TEST_F(ZRKLevelGeneratorTest, SecondCallNumbersRoundsOnButRestartsButtons) {
    MakeBoard(4, 5);
    std::vector<std::string> buttons;
    auto options = GeneratorOptions();
    // The callback holds a reference to the list above, which therefore has to outlive the
    // generator.
    options.addRoundBtn = [&](const std::string& name) { buttons.push_back(name); };
    ZRKLevelGenerator generator(std::move(options));
    EXPECT_EQ(generator.GenerateRound(mPanel, TypicalParam(2), true), 2);
    EXPECT_EQ(generator.GenerateRound(mPanel, TypicalParam(2), true), 2);
    // The first two rounds stay in the scene, so the second call continues with Round3, while the
    // names passed for the buttons begin again at Round1.
    ASSERT_EQ(RoundRoot()->ChildCount(), 4u);
    EXPECT_EQ(RoundRoot()->Child(2)->Name(), "Round3");
    EXPECT_EQ(RoundRoot()->Child(3)->Name(), "Round4");
    EXPECT_EQ(buttons, (std::vector<std::string>{"Round1", "Round2", "Round1", "Round2"}));
    // Round cells are coloured copies on the round layer, labelled by piece ordinal.
    platform::Node* cell = RoundRoot()->Child(0)->Child(1)->Child(0);
    EXPECT_EQ(cell->Layer(), 5);
    EXPECT_TRUE(cell->Find("Label")->ActiveSelf());
    EXPECT_EQ(ZRKLevelGenerator::PieceColor(1), (platform::Color{0, 1, 0, 1}));
}

TEST_F(ZRKLevelGeneratorTest, BoardsOffTheLatticeFailClearly) {
    MakeBoard(3, 3);
    // A cell squeezed between two lattice directions of its neighbour.
    platform::Node* map = mPanel->Find("MapRoot/Map");
    // The offset lies between two of the directions in which a hexagon can have a neighbour, so no
    // lattice step matches it.
    map->Child(1)->localPosition = map->Child(0)->localPosition + Vec3{35, 60, 0};
    auto generator = Generator();
    std::string error;
    // An attempt may end without raising the assert, so up to 50 are made and the loop stops at
    // the first message.
    for (int i = 0; i < 50 && error.empty(); ++i) {
        try {
            generator.TryGenerateRound(mPanel, TypicalParam(1));
        } catch (const AssertError& e) {
            error = e.what();
        }
    }
    EXPECT_NE(error.find("off the hexagon lattice"), std::string::npos) << error;
}

TEST_F(ZRKLevelGeneratorTest, GeometryHelpers) {
    auto corners = ZRKLevelGenerator::GetHexagonPoint(platform::Vec2{0, 0}, HexGeometry::OUTER_RADIUS);
    // Corner 2 is the lower-left one: half the outer radius to the left and one inner radius down.
    EXPECT_FLOAT_EQ(corners[2].x, -HexGeometry::OUTER_RADIUS / 2);
    EXPECT_NEAR(corners[2].y, -HexGeometry::INNER_RADIUS, 1e-4);
    auto c3 = ZRKLevelGenerator::GetHexagonPoint(Vec3{1, 2, 5}, 10);
    EXPECT_EQ(c3[1].z, 0.f);
    EXPECT_EQ(c3[2].z, 5.f);
    auto dirs = ZRKLevelGenerator::GetHexagonMidPoingDir({});
    // The directions run counterclockwise in steps of 60 degrees from the upper left. Their order
    // is part of the contract: index 0 at 150 degrees is about (-0.87, 0.5), and index 5 points
    // straight up.
    const float angles[6] = {150, 210, 270, 330, 30, 90};
    for (int k = 0; k < 6; ++k) {
        float a = angles[k] * 3.14159265f / 180;
        EXPECT_NEAR(dirs[k].x, std::cos(a), 1e-5);
        EXPECT_NEAR(dirs[k].y, std::sin(a), 1e-5);
    }
}

}  // namespace
