/*
 * Takes generated rounds through the full editor cycle: cut a board into pieces, lay them out,
 * drag one, export, load and export again. The two exports must match byte for byte, which shows
 * that loading loses nothing the files hold. The other test puts broken round files beside a good
 * one and expects each to be refused without leaving half a round behind.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "platform/Node.h"
#include "puzzle/HexGeometry.h"
#include "tests/editor/EditorFixture.h"
#include "tools/ZRKLevelEditorDragDropItem.h"
#include "tools/editor/ZRKUILevelEditor.h"

namespace fs = std::filesystem;
using platform::Node;
using platform::Vec2;

namespace {

// Binary mode keeps the bytes as they are for exact comparison. A file that cannot be opened gives
// an empty string.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Positions come in child order, so index i means the same cell in two snapshots of a piece.
std::vector<Vec2> CellsOnScreen(Node* piece) {
    std::vector<Vec2> cells;
    for (size_t i = 0; i < piece->ChildCount(); ++i) cells.push_back(piece->Child(i)->WorldPosition().XY());
    return cells;
}

// The size check leaves this helper before the loop could index past the shorter list; it does not
// end the calling test. The tolerance allows for positions that went through a file.
void ExpectSamePlaces(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a[i].x, b[i].x, 0.05f) << i;
        EXPECT_NEAR(a[i].y, b[i].y, 0.05f) << i;
    }
}

}  // namespace

class LevelEditorRoundTest : public EditorFixture {
protected:
    // A 4 x 3 board of normal cells drawn by frame clicks, exported.
    void DrawBoard(const std::string& name) {
        // Rows come before columns here, while the frame paths below name the column first.
        LoadEmptyBoard(name, 4, 3);
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 4; ++r)
                ClickAt(Find("MapRoot/FrameRoot/" + std::to_string(c) + "/" + std::to_string(r))->WorldPosition().XY());
        Tap("MapCfgBtn");
        Tap("MapCfgNode/ExportMapBtn");
        Settle(0.5f);
    }
};

TEST_F(LevelEditorRoundTest, CutLayOutDragExportAndReloadGiveTheSameRounds) {
    DrawBoard("road");
    Tap("PieceBtn");
    // The maximum of two is reached on this board, so two rounds and two buttons are expected.
    Type("PieceCfgNode/Round/Max/Input", "2");
    Tap("PieceCfgNode/GenBtn");
    ASSERT_EQ(Find("RoundRoot")->ChildCount(), 2u);
    ASSERT_EQ(Find("RoundBtnTable")->ChildCount(), 2u);
    Tap("PieceCfgNode/LayoutBtn");
    Tap("PieceCfgNode/CloseBtn");
    ASSERT_NE(Find("Layout/Round1"), nullptr);

    // One round at a time, on both sides.
    Tap("RoundBtnTable/Round1");
    EXPECT_TRUE(Find("Layout/Round1")->ActiveSelf() && Find("RoundRoot/Round1")->ActiveSelf());
    EXPECT_FALSE(Find("Layout/Round2")->ActiveSelf() || Find("RoundRoot/Round2")->ActiveSelf());

    // Two columns to the right: the piece snaps to the slots two columns on.
    Node* piece = Find("Layout/Round1/1");
    ASSERT_NE(piece->GetComponent<ZRKLevelEditorDragDropItem>(), nullptr);
    const auto before = CellsOnScreen(piece);
    // Pieces in the tray are drawn scaled, so a column there is narrower than one at full size.
    const float column = HexGeometry::TRAY_SCALE * HexGeometry::COLUMN_PITCH;
    // The extra 3 units put the drop off the slots; a move of exactly two columns afterwards can
    // only come from snapping.
    Drag(before[0], before[0] + Vec2{2 * column + 3, 0});
    const auto after = CellsOnScreen(piece);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(after[i].x - before[i].x, 2 * column, 0.01f);
        EXPECT_NEAR(after[i].y, before[i].y, 0.01f);
    }

    Tap("PieceBtn");
    Tap("PieceCfgNode/ExportBtn");
    Settle();
    const fs::path rounds = Levels() / "road" / "Round";
    ASSERT_TRUE(fs::exists(rounds / "round1.json") && fs::exists(rounds / "round2.json"));
    EXPECT_TRUE(fs::exists(rounds / "round1.png"));
    // Kept in memory because the second export overwrites these same files.
    const std::string round1 = ReadText(rounds / "round1.json"), round2 = ReadText(rounds / "round2.json");

    Tap("AdjustBtn");
    Type("AdjustCfgNode/CfgDir/Input", "Level/road");
    Tap("AdjustCfgNode/LoadBtn");
    // Loaded rounds are named in lower case, generated ones with a capital, so this cannot find a
    // leftover of the generated layout.
    ASSERT_NE(Find("Layout/round1/1"), nullptr);
    EXPECT_EQ(Find("RoundBtnTable")->ChildCount(), 2u);
    ExpectSamePlaces(CellsOnScreen(Find("Layout/round1/1")), after);
    Tap("AdjustCfgNode/ExportBtn");
    Settle();
    EXPECT_EQ(ReadText(rounds / "round1.json"), round1);
    EXPECT_EQ(ReadText(rounds / "round2.json"), round2);
}

TEST_F(LevelEditorRoundTest, BadRoundFilesAreRefusedWholeAndTheOthersLoad) {
    LoadColumnsLevel("mixed", 2);
    const fs::path rounds = Levels() / "mixed" / "Round";
    const std::string good = ReadText(rounds / "round1.json");
    // In order: cut-off JSON, missing sections, a piece without its type, position and scale, an
    // obstacle on a cell no piece has, and a position that is not numeric.
    const std::vector<std::string> bad = {
        "{",
        R"({"RoundCfg":[]})",
        R"({"RoundCfg":[{"HexaPos":"0,47,0"}],"ObstacleCfg":[{"ObstaclePoints":""}],"HintPosCfg":[{"HintPos":""}]})",
        R"({"RoundCfg":[],"ObstacleCfg":[{"ObstaclePoints":"9_9,3,0|1,0|1"}],"HintPosCfg":[{"HintPos":""}]})",
        R"({"RoundCfg":[{"PiecesType":0,"PiecePos":"a,b","PieceScale":"1,1,1","HexaPos":"0,47,0"}],)"
        R"("ObstacleCfg":[{"ObstaclePoints":""}],"HintPosCfg":[{"HintPos":"0,0,0"}]})",
    };
    // Numbering starts at 2 to leave the good round1.json alone: the first entry becomes
    // round2.json, the fifth round6.json.
    for (size_t i = 0; i < bad.size(); ++i)
        std::ofstream(rounds / ("round" + std::to_string(i + 2) + ".json")) << bad[i];
    mLog.Clear();
    Tap("AdjustBtn");
    Tap("AdjustCfgNode/LoadBtn");
    // Both trees are counted, since a refused file must leave nothing in the board's rounds or in
    // the tray.
    EXPECT_EQ(Find("RoundRoot")->ChildCount(), 1u);
    EXPECT_EQ(Find("Layout")->ChildCount(), 1u);
    for (size_t i = 0; i < bad.size(); ++i)
        EXPECT_TRUE(mLog.Contains(platform::LogLevel::Error, "round" + std::to_string(i + 2) + ".json")) << bad[i];
    EXPECT_EQ(ReadText(rounds / "round1.json"), good);
}
