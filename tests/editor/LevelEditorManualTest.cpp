/*
 * Drives the hand-made rounds of the level editor through its own buttons. Pieces are built cell
 * by cell on a board drawn with clicks, then laid out and exported; the exported files are loaded
 * again under a level id, encoded into a copied settings folder and played to the settlement by
 * the game binary in a child process. Each step uses what the one before it left in the scene or
 * on disk, so their order matters. The second test goes through the refusals and the limit of
 * twelve pieces.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/Engine.h"
#include "platform/Node.h"
#include "tests/editor/EditorFixture.h"
#include "tools/editor/ZRKUILevelEditor.h"

namespace fs = std::filesystem;

class LevelEditorManualTest : public EditorFixture {
protected:
    // A 3 x 3 board drawn by frame clicks, in Level/hand.
    void DrawBoard() {
        LoadEmptyBoard("hand", 3, 3);
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r) ClickAt(FramePos(c, r));
    }
    // The path names the column first, then the row. The frame has to be built by LoadEmptyBoard
    // beforehand, as the node found is used straight away.
    platform::Vec2 FramePos(int c, int r) {
        return Find("MapRoot/FrameRoot/" + std::to_string(c) + "/" + std::to_string(r))->WorldPosition().XY();
    }
    // Pieces are numbered from 1, unlike the columns they are built from: piece 1 holds column 0.
    platform::Node* ManualPiece(int n) { return Find("RoundRoot/round1/" + std::to_string(n)); }
};

TEST_F(LevelEditorManualTest, ARoundOfThreeHandMadePiecesIsExportedEncodedAndSolvedInTheGame) {
    DrawBoard();
    Tap("Manual/ManualBtn");
    ASSERT_TRUE(Find("Manual/Node")->ActiveSelf());
    // A new piece becomes the current one and takes the clicks that follow, so column c ends up in
    // piece c + 1, three cells each.
    for (int c = 0; c < 3; ++c) {
        Tap("Manual/Node/Piece/NewPieceBtn");
        EXPECT_EQ(Editor()->mCurManualPiece, c + 1);
        for (int r = 0; r < 3; ++r) ClickAt(FramePos(c, r));
    }
    // Piece 3 holds column 2; a cell of column 0 touches none of its cells.
    mLog.Clear();
    Tap("Manual/Node/Piece/NormalClickBtn");
    Tap("Manual/Node/Piece/PiecesTable/3");
    ClickAt(FramePos(0, 0));  // on piece 1's copy: that copy goes
    EXPECT_EQ(ManualPiece(1)->ChildCount(), 2u);
    ClickAt(FramePos(0, 0));  // the board cell again, not next to piece 3
    EXPECT_TRUE(mLog.Contains("只能添加相邻的点"));
    Tap("Manual/Node/Piece/PiecesTable/1");
    // With piece 1 selected, the cell is next to the two it still has, so it is accepted and all
    // three pieces are whole again for the export.
    ClickAt(FramePos(0, 0));
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(ManualPiece(n)->ChildCount(), 3u) << n;

    Tap("Manual/Node/Piece/ManualFinishBtn");
    Settle(0.5f);
    ASSERT_NE(Find("Layout/round1"), nullptr);
    EXPECT_TRUE(Find("Layout/round1")->ActiveSelf());
    Tap("Manual/Node/Piece/ManualExportBtn");
    Settle();
    const fs::path folder = Levels() / "hand";
    std::ifstream in(folder / "Round" / "round1.json");
    // Parsing without exceptions turns broken text into a discarded value, which the next line
    // reports as a plain test failure.
    const auto round = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(round.is_object());
    EXPECT_EQ(round["RoundCfg"].size(), 3u);
    ASSERT_TRUE(fs::exists(folder / "map.json"));

    // As a hand-made level of the working area, loaded, enciphered into a copy of the game's
    // settings, and played there by the game itself.
    const fs::path org = Work() / "orgData" / "OrgLevel";
    fs::create_directories(org);
    // The level id is the file name's stem: typing 2_1 below has to find both 2_1_map.json and
    // 2_1.json.
    fs::copy_file(folder / "map.json", org / "2_1_map.json");
    fs::copy_file(folder / "Round" / "round1.json", org / "2_1.json");
    const fs::path settings = mDataDir / "Settings";
    // Encoding writes into the settings, so it works on a copy, and the engine is pointed there
    // before the button is tapped.
    fs::copy(BinDir() + "/Settings", settings, fs::copy_options::recursive);
    platform::Engine::Get().SetSettingsPath(settings.string());
    Type("Manual/Node/Piece/LevelInput", "2_1");
    Tap("Manual/Node/Piece/ManualLoadBtn");
    // Nine cells are the whole 3 x 3 board, read back from the copied map.
    EXPECT_EQ(Find("MapRoot/Map")->ChildCount(), 9u);
    EXPECT_EQ(Editor()->mExportMapName, org.string() + "/");
    mLog.Clear();
    Tap("Manual/Node/Piece/EncodeBtn");
    EXPECT_TRUE(mLog.Contains("encdoe finish"));

    // The script gets past the sign-in board, opens the level, lets autoplay solve it and dumps
    // the state once the settlement is up. The stream is a temporary, so the file is closed before
    // the command starts.
    const fs::path script = mDataDir / "play.txt", dump = mDataDir / "after.json";
    std::ofstream(script) << "wait-open MainView 10\nwait-open Sign 10\nwait 1\ntap Sign/Board/BtnOk\nwait 3\nopen "
                             "Level 2_1\nwait-open Level 5\nautoplay 0.2\n"
                             "wait-open Settlement 20\ndump "
                          << dump.string() << "\nquit\n";
    // The game gets a data folder of its own and does not share a save with the editor; its output
    // goes to a file that is printed if it fails.
    const std::string cmd = BinDir() + "/cropfit --headless --data-dir " + (mDataDir / "game").string() +
                            " --settings " + settings.string() + " --script " + script.string() + " >" +
                            (mDataDir / "game.txt").string() + " 2>&1";
    // The call returns a wait status, not an exit code, hence WEXITSTATUS below.
    const int status = std::system(cmd.c_str());
    std::ifstream out(mDataDir / "game.txt");
    ASSERT_EQ(WEXITSTATUS(status), 0) << std::string(std::istreambuf_iterator<char>(out), {});
    std::ifstream dumped(dump);
    EXPECT_EQ(nlohmann::json::parse(dumped)["screens"].back()["name"], "Settlement");
}

TEST_F(LevelEditorManualTest, PiecesAreRefusedPastTwelveAndWithoutABoardOrARound) {
    struct Case {
        const char* button;
        const char* message;
    };
    // Renaming the map node hides it from lookups by path, which is how this test gets an editor
    // without a board; the name is put back before drawing.
    Find("MapRoot/Map")->SetName("Gone");
    for (Case c : {Case{"NewPieceBtn", "请先生成地图或者导入"}, Case{"DelPieceBtn", "请先生成地图或者导入"},
                   Case{"ManualFinishBtn", "请先生成地图或者导入"}, Case{"ManualExportBtn", "请先生成地图或者导入"},
                   Case{"ManualLoadBtn", "请输入关卡Id"}, Case{"EncodeBtn", "请输入关卡Id"}}) {
        Find("Manual/Node")->SetActive(true);
        mLog.Clear();
        Tap(std::string("Manual/Node/Piece/") + c.button);
        EXPECT_TRUE(mLog.Contains(c.message)) << c.button;
    }
    Find("Manual/Node")->SetActive(false);
    Find("MapRoot/Gone")->SetName("Map");
    mLog.Clear();
    DrawBoard();
    // The panel is shown directly, not through ManualBtn, so there is a board but no round yet and
    // a new piece is refused.
    Find("Manual/Node")->SetActive(true);
    Tap("Manual/Node/Piece/NewPieceBtn");
    EXPECT_TRUE(mLog.Contains("请先生成round"));
    Tap("Manual/ManualBtn");
    // Twelve taps fill the round; the thirteenth brings the message and adds nothing.
    for (int i = 0; i < 13; ++i) Tap("Manual/Node/Piece/NewPieceBtn");
    EXPECT_TRUE(mLog.Contains("最多支持12块piece"));
    EXPECT_EQ(Find("RoundRoot/round1")->ChildCount(), 12u);
    // Deleting the selected piece selects the first one left.
    Tap("Manual/Node/Piece/DelPieceBtn");
    EXPECT_EQ(Find("RoundRoot/round1/12"), nullptr);
    EXPECT_EQ(Editor()->mCurManualPiece, 1);
    // The number freed by the deletion is given out again.
    Tap("Manual/Node/Piece/NewPieceBtn");
    EXPECT_NE(Find("RoundRoot/round1/12"), nullptr);
}
