/*
 * Exercises the tray layout of rounds, the outlines of pieces, dragging in the editor, and the
 * export of maps and rounds. A test makes a board, puts a round under RoundRoot by hand or with
 * the generator, and in most cases calls LayoutSelectArea, which leaves the laid-out rounds under
 * the panel's Layout node. Export comes after layout, and the written files are read back with the
 * game's own readers to see that the round still covers its board and fits the tray.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "platform/Engine.h"
#include "platform/ui/Collider.h"
#include "puzzle/HexGeometry.h"
#include "puzzle/ZRKLevelModel.h"
#include "storage/ZRKGameConfig.h"
#include "tests/tools/ToolsFixture.h"
#include "tools/EditorCell.h"
#include "tools/EditorScene.h"
#include "tools/LevelCheck.h"
#include "tools/RoundDecorator.h"
#include "tools/ZRKHexaRecorder.h"
#include "tools/ZRKLevelEditorDragDropItem.h"
#include "tools/ZRKLevelGenerator.h"

using platform::Node;
using platform::Vec3;

namespace {

// Expected positions are written in these lattice units, so they follow the geometry constants
// instead of repeating their values.
constexpr float ROW = HexGeometry::ROW_PITCH;
constexpr float COL = HexGeometry::COLUMN_PITCH;
constexpr float TRAY = HexGeometry::TRAY_SCALE;

class ZRKLevelGeneratorLayoutTest : public ToolsFixture {
protected:
    // A hand-made round under "RoundRoot": each piece a list of frame cells (row, col).
    Node* MakeRound(const std::vector<std::vector<std::pair<int, int>>>& pieces) {
        // Pieces are named from "1" and their cells from "0", so the first cell of the first piece
        // is found at "RoundRoot/Round1/1/0".
        Node* round = mPanel->Find("RoundRoot")->AddChild("Round1");
        Node* frame = mPanel->Find("MapRoot/FrameRoot");
        int n = 0;
        for (const auto& cells : pieces) {
            Node* piece = round->AddChild(std::to_string(++n));
            for (auto [r, c] : cells) {
                Node* cell = EditorCell::Create(piece, std::to_string(piece->ChildCount()));
                cell->AddComponent<ZRKHexaRecorder>();
                // Cells copy the world position of a frame node, so the board has to be made
                // before the round and must contain these cells.
                cell->SetWorldPosition(frame->Find(std::to_string(c) + "/" + std::to_string(r))->WorldPosition());
            }
        }
        return round;
    }
    Node* Laid(size_t i = 0) { return mPanel->Find("Layout")->Child(i); }
    Node* SlotRoot() { return mPanel->Find("SelectArea/Slot"); }
    // Slot (row, col) of the tray that a laid-out cell sits on, or (-1, -1).
    std::pair<int, int> SlotOf(Node* cell) {
        // Slots are listed column by column with six rows in each, so index 20 is row 20 % 6 = 2
        // of column 20 / 6 = 3. Comparing in the slot root's local space keeps the one-unit
        // tolerance independent of the tray's scale.
        auto slots = ZRKLevelGenerator::SlotPositions(SlotRoot());
        platform::Vec2 p = SlotRoot()->WorldToLocal(cell->WorldPosition().XY());
        for (size_t i = 0; i < slots.size(); ++i)
            if (std::abs(slots[i].x - p.x) <= 1 && std::abs(slots[i].y - p.y) <= 1)
                return {static_cast<int>(i % 6), static_cast<int>(i / 6)};
        return {-1, -1};
    }
    std::string ReadFile(const std::filesystem::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The exported map and round 1 read back as the game reads them: the round covers the board
    // and its pieces fit the tray.
    void ExpectExportedRoundPlays(const std::filesystem::path& dir, std::vector<ObstacleData>& obstacles) {
        // The assertions here return from this helper only, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well. The obstacles come back through the parameter
        // for further checks by the caller.
        ZRKGameConfig mapDoc, roundDoc;
        ASSERT_TRUE(mapDoc.initWithString(ReadFile(dir / "map.json")));
        ASSERT_TRUE(roundDoc.initWithString(ReadFile(dir / "round1.json")));
        int rows = 0, cols = 0;
        auto cells = ZRKLevelModel::ReadMapSetting(mapDoc, rows, cols);
        auto pieces = ZRKLevelModel::ReadRoundSetting(roundDoc, "round1", obstacles);
        EXPECT_EQ(LevelCheck::CheckSolution(cells, obstacles, pieces), "");
        EXPECT_EQ(LevelCheck::CheckTray(pieces, {0, EditorScene::MAP_ROOT_Y, 0}), "");
    }
};

TEST_F(ZRKLevelGeneratorLayoutTest, SlotGridFollowsTheBoardLattice) {
    Node* slots = SlotRoot();
    ASSERT_EQ(slots->ChildCount(), 18u);
    EXPECT_FLOAT_EQ(slots->localScale.x, TRAY);
    Vec3 c0 = slots->Find("0/0")->localPosition, c1 = slots->Find("1/0")->localPosition;
    // The 18 columns are centred on x = 0, so the left edge lies 9 columns out and the first
    // centre one inner radius further in. The 6 rows likewise start 3 rows below zero, plus half a
    // row.
    EXPECT_NEAR(c0.x, -9 * COL + HexGeometry::INNER_RADIUS, 1e-3);
    EXPECT_NEAR(c0.y, -3 * ROW + HexGeometry::HALF_ROW, 1e-3);
    // Neighbouring columns are staggered: column 1 sits half a row higher than column 0.
    EXPECT_NEAR(c1.y - c0.y, HexGeometry::HALF_ROW, 1e-3);
}

TEST_F(ZRKLevelGeneratorLayoutTest, OneBandRowsAndSpacing) {
    MakeBoard(6, 9);
    // A one-row piece lands on row (6 - 1) / 2 = 2; a six-row bar on row 0.
    MakeRound({{{0, 0}}, {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}});
    Generator().LayoutSelectArea(6, 18);
    Node* round = Laid();
    EXPECT_FALSE(round->ActiveSelf());
    // Width 1 + 1 + 1 = 3: start column floor((18 - 3) / 2) = 7.
    EXPECT_EQ(SlotOf(round->Child(0)->Child(0)), (std::pair<int, int>{2, 7}));
    // The bar follows the first piece after one free column, 7 + 1 + 1 = 9, and with all six rows
    // filled it starts on row (6 - 6) / 2 = 0.
    EXPECT_EQ(SlotOf(round->Child(1)->Child(0)), (std::pair<int, int>{0, 9}));
    EXPECT_NE(round->Child(0)->GetComponent<ZRKLevelEditorDragDropItem>(), nullptr);
    // One cell has an outline of six corners, and that outline becomes the collider of the
    // draggable piece.
    EXPECT_EQ(round->Child(0)->GetComponent<platform::Collider>()->points.size(), 6u);
}

TEST_F(ZRKLevelGeneratorLayoutTest, TouchingAndOffTrayPlacementsAreRefusedAndUndone) {
    MakeBoard(6, 9);
    MakeRound({{{0, 0}}, {{0, 4}}});
    Generator().LayoutSelectArea(6, 18);
    Node* round = Laid();
    auto slots = ZRKLevelGenerator::SlotPositions(SlotRoot());
    // Collects the slots taken so far. It is shared by the calls below, so a later piece is tested
    // against those already placed.
    std::vector<int> used;
    auto a = ZRKLevelGenerator::MeasurePiece(round->Child(0), 0);
    auto b = ZRKLevelGenerator::MeasurePiece(round->Child(1), 1);
    // The two numbers are column and row: this puts the single cell on column 4, row 2.
    ASSERT_TRUE(ZRKLevelGenerator::PlacePiece2SelectArea(SlotRoot(), a, 4, 2, slots, used));
    // Remembered because a refused placement must leave the piece where it was and add nothing to
    // the used slots.
    Vec3 before = round->Child(1)->WorldPosition();
    EXPECT_FALSE(ZRKLevelGenerator::PlacePiece2SelectArea(SlotRoot(), b, 5, 2, slots, used));   // touching
    EXPECT_FALSE(ZRKLevelGenerator::PlacePiece2SelectArea(SlotRoot(), b, 4, 2, slots, used));   // same slot
    EXPECT_FALSE(ZRKLevelGenerator::PlacePiece2SelectArea(SlotRoot(), b, 18, 0, slots, used));  // off the tray
    EXPECT_EQ(round->Child(1)->WorldPosition(), before);
    EXPECT_EQ(used.size(), 1u);
    // Column 6 leaves column 5 free between the two pieces, which is enough for them not to touch.
    EXPECT_TRUE(ZRKLevelGenerator::PlacePiece2SelectArea(SlotRoot(), b, 6, 2, slots, used));
}

TEST_F(ZRKLevelGeneratorLayoutTest, WideRoundsOverflowAndStayApart) {
    MakeBoard(8, 15);
    // Ten three-cell vertical bars: width 3 * 0 ... 10 columns + 9 gaps = 19 > 18.
    std::vector<std::vector<std::pair<int, int>>> pieces;
    for (int p = 0; p < 10; ++p) pieces.push_back({{0, p}, {1, p}, {2, p}});
    // The last bar gives way to a piece three columns wide, so in a single band the widths 9 + 3
    // and the 9 gaps would need 21 columns, more than the 18 available.
    pieces[9] = {{0, 12}, {0, 13}, {0, 14}, {1, 14}};
    MakeRound(pieces);
    Generator().LayoutSelectArea(6, 18);
    Node* round = Laid();
    // A round that could not be laid out carries the name "fail"; the export test below relies on
    // the same mark.
    ASSERT_NE(round->Name(), "fail");
    LevelCheck::Pieces info;
    // The origins are moved before any local position is read, so the piece positions, the cell
    // positions and the Layout position used below all belong together.
    ZRKLevelGenerator::MoveOrgPoint2BottomCenter(round, TRAY);
    for (size_t i = 0; i < round->ChildCount(); ++i) {
        // The piece data is rebuilt from the nodes, so the tray check runs on the layout itself
        // without going through exported files.
        ZRKPieceInfo p;
        p.PiecePos = round->Child(i)->localPosition;
        p.PieceScale = round->Child(i)->localScale;
        for (size_t c = 0; c < round->Child(i)->ChildCount(); ++c)
            p.HexaList.push_back({0, "", HexagonType::eNormal, round->Child(i)->Child(c)->localPosition, nullptr});
        info[PiecesType::eNormal].push_back(p);
    }
    EXPECT_EQ(LevelCheck::CheckTray(info, mPanel->Find("Layout")->localPosition), "");
}

TEST_F(ZRKLevelGeneratorLayoutTest, OutlinesTraceTheUnionOfCells) {
    MakeBoard(6, 9);
    MakeRound({{{0, 0}}, {{0, 2}, {1, 2}, {2, 2}}});
    Node* round = mPanel->Find("RoundRoot/Round1");
    const float radius = HexGeometry::OUTER_RADIUS;
    auto single = ZRKLevelGenerator::GetColliderPathPoint(round->Child(0), radius);
    ASSERT_EQ(single.size(), 6u);
    // Outline points are in the piece's local space, the same space as the positions of its cells.
    Vec3 centre = round->Child(0)->Child(0)->localPosition;
    EXPECT_NEAR(single[0].x, centre.x - radius / 2, 1e-3);  // starts at the lower-left corner
    // Three stacked hexagons have 18 edges. Each of the two shared borders removes one edge from
    // both neighbours, which leaves 18 - 4 = 14 edges and as many corners.
    EXPECT_EQ(ZRKLevelGenerator::GetColliderPathPoint(round->Child(1), radius).size(), 14u);
}

TEST_F(ZRKLevelGeneratorLayoutTest, DragSnapsToColumnsAndHalfRows) {
    MakeBoard(6, 9);
    MakeRound({{{0, 0}}});
    Generator().LayoutSelectArea(6, 18);
    Node* piece = Laid()->Child(0);
    auto* drag = piece->GetComponent<ZRKLevelEditorDragDropItem>();
    Vec3 start = piece->localPosition;
    // A drag of exactly one tray column is followed in full.
    drag->OnDragDropMove({TRAY * COL, 0});
    EXPECT_NEAR(piece->localPosition.x - start.x, TRAY * COL, 1e-3);
    // The height is compared only after both drags, so half a row is the net result: a pull of a
    // whole row moves the piece up by a single half-row step.
    drag->OnDragDropMove({0, TRAY * ROW});
    EXPECT_NEAR(piece->localPosition.y - start.y, TRAY * ROW / 2, 1e-3);
}

TEST_F(ZRKLevelGeneratorLayoutTest, ExportedFilesHaveTheTablesAndReadBackSolvable) {
    MakeBoard(4, 5);
    auto generator = Generator(5);
    ASSERT_EQ(generator.GenerateRound(mPanel, TypicalParam(2), false), 2);
    generator.LayoutSelectArea(6, 18);
    const auto dir = mDataDir / "Board";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(generator.ExportMapSetting(dir.string(), ""));
    // With the first of the two rounds marked, the second is exported as number 1, which is why
    // round1.json must exist and round2.json must not.
    Laid(0)->SetName("fail");  // a failed layout is skipped and takes no number
    ASSERT_TRUE(generator.ExportRoundSetting(dir.string(), ""));
    // Frames pass before the absence is checked, so a file written shortly after the call would be
    // noticed too.
    Frames(6);
    EXPECT_FALSE(std::filesystem::exists(dir / "round2.json"));
    ASSERT_TRUE(std::filesystem::exists(dir / "round1.json"));

    using Json = nlohmann::ordered_json;
    // The ordered json type keeps keys as they stand in the file. The plain type would sort them,
    // and the checks of table and field order below would mean nothing.
    Json map = Json::parse(ReadFile(dir / "map.json"));
    std::vector<std::string> keys;
    for (auto& [k, v] : map.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"MapCfg", "FrameRootCfg"}));
    // Comparing the dumped text fixes the order of the fields and the number format as well as the
    // values.
    EXPECT_EQ(map["FrameRootCfg"][0].dump(), R"({"MaxRow":4,"MaxCol":5})");
    EXPECT_EQ(map["MapCfg"][0]["Position"], "-141,-162.8128,0");
    Json round = Json::parse(ReadFile(dir / "round1.json"));
    keys.clear();
    for (auto& [k, v] : round.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"RoundCfg", "ObstacleCfg", "HintPosCfg"}));
    keys.clear();
    for (auto& [k, v] : round["RoundCfg"][0].items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"PiecesType", "PiecePos", "PieceScale", "ColliderPath", "HexaPos"}));
    EXPECT_EQ(round["RoundCfg"][0]["PieceScale"], "0.56,0.56,0.56");

    std::vector<ObstacleData> obstacles;
    ASSERT_NO_FATAL_FAILURE(ExpectExportedRoundPlays(dir, obstacles));
    // Exporting again moves origins by nothing: the same file.
    std::string once = ReadFile(dir / "round1.json");
    // Laid(1) is the round that was written as number 1 before, so this call overwrites the same
    // file and the two texts can be compared whole.
    ASSERT_TRUE(generator.ExportRoundByName(dir.string(), Laid(1)->Name(), 1, ""));
    EXPECT_EQ(ReadFile(dir / "round1.json"), once);
}

TEST_F(ZRKLevelGeneratorLayoutTest, FinishedRoundsExportOneEntryPerObstacleCellAndTheirExtraPieces) {
    MakeBoard(2, 3);
    Node* round = MakeRound({{{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}, {{0, 2}, {1, 2}}});
    RoundDecorator decorator{ToolRandom(3)};
    // Obstacles go on before the layout, so that the laid-out round that is exported carries them.
    // Extra pieces are added afterwards, because they need the laid-out round and the tray's
    // slots.
    ASSERT_TRUE(decorator.AddObstacle(round, 4));  // shared by every neighbour: marks on copies too
    auto generator = Generator();
    generator.LayoutSelectArea(6, 18);
    ASSERT_TRUE(decorator.AddInterference(Laid(), SlotRoot()));
    const auto dir = mDataDir / "Finished";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(generator.ExportMapSetting(dir.string(), ""));
    ASSERT_TRUE(generator.ExportRoundByName(dir.string(), "Round1", 1, ""));
    auto round1 = nlohmann::ordered_json::parse(ReadFile(dir / "round1.json"));
    std::vector<std::string> keys;
    for (auto& [k, v] : round1.items()) keys.push_back(k);
    // The fourth table appears here because the round has extra pieces; the plain round in the
    // test above has only the first three.
    EXPECT_EQ(keys, (std::vector<std::string>{"RoundCfg", "ObstacleCfg", "HintPosCfg", "InterfrenceCfg"}));
    std::string points = round1["ObstacleCfg"][0]["ObstaclePoints"];
    EXPECT_EQ(points.find('?'), std::string::npos) << points;
    // The type given to AddObstacle has to come back as a field of the exported points.
    EXPECT_NE(points.find(",4,"), std::string::npos) << points;
    EXPECT_EQ(round1["InterfrenceCfg"][0]["PiecesType"], 1);

    std::vector<ObstacleData> obstacles;
    ASSERT_NO_FATAL_FAILURE(ExpectExportedRoundPlays(dir, obstacles));
    // The round got one obstacle, and the reader must return it as one however many cells it
    // touches.
    ASSERT_EQ(obstacles.size(), 1u);
}

TEST_F(ZRKLevelGeneratorLayoutTest, FindMapHexaToleratesTwoUnits) {
    MakeBoard(2, 2);
    MakeRound({{{0, 0}}});
    Node* roundCell = mPanel->Find("RoundRoot/Round1/1/0");
    Node* map = mPanel->Find("MapRoot/Map");
    // An offset of 1.5 still finds the map cell. The further 1.0 below makes it 2.5, past the
    // tolerance, and the result is null.
    roundCell->localPosition.x += 1.5f;
    EXPECT_EQ(ZRKLevelGenerator::FindMapHexa(map, roundCell), map->Child(0));
    roundCell->localPosition.x += 1.0f;
    EXPECT_EQ(ZRKLevelGenerator::FindMapHexa(map, roundCell), nullptr);
}

}  // namespace
