/*
 * Works the editor through its panels and checks the board files that come out and go in. It draws
 * a board and compares the export with it, generates boards, and tries empty or bad input that
 * must give a fixed message or be refused. Frame places are addressed as column/row but map cells
 * as row_column, so frame place 3/2 and cell 2_3 are the same spot. Exports run over frames, so
 * the tests let the editor settle before they look at the disk.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/Node.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "puzzle/HexGeometry.h"
#include "tests/editor/EditorFixture.h"
#include "tools/NumberText.h"
#include "tools/ZRKHexaRecorder.h"
#include "tools/editor/ZRKUILevelEditor.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

Json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    // With exceptions off, a missing or malformed file gives a discarded value, for which
    // is_object() is false.
    return Json::parse(in, nullptr, false);
}

}  // namespace

class LevelEditorBoardTest : public EditorFixture {
protected:
    static constexpr int ROWS = 4, COLS = 5;
    void ClickFrame(int col, int row) {
        ClickAt(Find("MapRoot/FrameRoot/" + std::to_string(col) + "/" + std::to_string(row))->WorldPosition().XY());
    }
    void ClickCell(const std::string& name) { ClickAt(Find("MapRoot/Map/" + name)->WorldPosition().XY()); }
};

TEST_F(LevelEditorBoardTest, ABoardDrawnByFrameClicksIsExportedAsDrawnAndReadsBack) {
    LoadEmptyBoard("drawn", ROWS, COLS);
    for (int c = 1; c <= 3; ++c)
        for (int r = 0; r < 3; ++r) ClickFrame(c, r);
    ClickCell("2_3");  // deleted again
    Tap("MapCfgBtn");
    Tap("MapCfgNode/FixedPointBtn");
    // In this state a click on a cell switches its type instead of deleting it.
    EXPECT_EQ(Editor()->mHexaState, 2);
    Tap("MapCfgNode/CloseBtn");
    ClickCell("1_2");  // normal -> fixed
    ClickCell("0_1");
    ClickCell("0_1");  // and back
    EXPECT_EQ(Find("MapRoot/Map/1_2/Bg")->GetComponent<platform::Sprite>()->spriteName, "HexaSelectGray");
    Tap("MapCfgBtn");
    Tap("MapCfgNode/FixedPointBtn");
    Tap("MapCfgNode/ExportMapBtn");
    Settle();

    Json doc = ReadJson(Levels() / "drawn" / "map.json");
    ASSERT_TRUE(doc.is_object());
    EXPECT_EQ(doc["FrameRootCfg"], Json::parse(R"([{"MaxRow":4,"MaxCol":5}])"));
    // Sets make the comparison independent of the order of rows in the file.
    std::set<std::tuple<std::string, int, std::string>> written, drawn;
    for (const Json& row : doc["MapCfg"])
        written.insert({row["Id"].get<std::string>(), row["Type"].get<int>(), row["Position"].get<std::string>()});
    for (int c = 1; c <= 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            // Mirrors the clicks above: 3 * 3 cells less the deleted 2_3 leaves 8, and only 1_2
            // has type 2.
            if (c == 3 && r == 2) continue;
            const int type = (r == 1 && c == 2) ? 2 : 1;
            drawn.insert({std::to_string(r) + "_" + std::to_string(c), type,
                          NumberText::Vector(HexGeometry::CellCentre(c, r, COLS, ROWS))});
        }
    }
    EXPECT_EQ(written, drawn);
    EXPECT_TRUE(fs::exists(Levels() / "drawn" / "map.png"));
    // No drawn.part folder may be left beside the finished export.
    EXPECT_FALSE(fs::exists(Levels() / "drawn.part"));

    // Read back through the board panel, the editor holds the same board.
    ClickFrame(0, 3);  // not exported
    Tap("MapCfgBtn");
    Type("MapCfgNode/LoadMap/Input", "drawn");
    Tap("MapCfgNode/LoadMap/LoadMapBtn");
    // The extra cell at column 0, row 3 must be gone: loading replaces the board, so the count is
    // 8 and not 9.
    EXPECT_EQ(Find("MapRoot/Map")->ChildCount(), drawn.size());
    EXPECT_EQ(Find("MapRoot/Map/1_2")->GetComponent<ZRKHexaRecorder>()->mType, 2);
}

TEST_F(LevelEditorBoardTest, GeneratedBoardsAreRunsOfConsecutiveColumnsInTimeStampedFolders) {
    Tap("MapCfgBtn");
    Type("MapCfgNode/GenMap/Input", "3");
    Tap("MapCfgNode/GenMap/GenMapBtn");
    Settle(3);
    std::vector<fs::path> folders;
    for (const auto& e : fs::directory_iterator(Levels())) folders.push_back(e.path());
    // Three separate folders also mean that boards made shortly after one another got different
    // names.
    ASSERT_EQ(folders.size(), 3u);
    for (const fs::path& f : folders) {
        // "yyyy-MM-dd HH-mm-ss-ffff"
        EXPECT_EQ(f.filename().string().size(), 24u) << f;
        // The date takes 10 characters, so the space is at index 10; the time part adds 13 more,
        // 24 in all.
        EXPECT_EQ(f.filename().string()[10], ' ') << f;
        EXPECT_TRUE(fs::exists(f / "map.json") && fs::exists(f / "map.png")) << f;
        Json doc = ReadJson(f / "map.json");
        EXPECT_GE(doc["MapCfg"].size(), 2u * 4u) << f;  // at least 4 columns of 2
    }
}

// Each fixed message of an empty or bad input; none of them writes a file.
TEST_F(LevelEditorBoardTest, EmptyAndBadInputGetTheirFixedMessagesAndWriteNothing) {
    // A case opens its panel, fills the fields in order and taps the button; the message may then
    // turn up in the log or in a status label.
    struct Case {
        std::vector<std::pair<std::string, std::string>> fields;
        std::string panel, button, message;
    };
    // Earlier cases leave PieceCount/3 empty and Round/Max at 2.5. The case for the missing board
    // sets both to valid numbers first, otherwise it would stop at the parameter message.
    const std::vector<Case> cases = {
        {{{"MapCfgNode/RowLimit/Min/Input", ""}}, "MapCfgBtn", "MapCfgNode/GenMap/GenMapBtn", "参数错误"},
        {{{"MapCfgNode/ColLimit/Max/Input", "seven"}}, "MapCfgBtn", "MapCfgNode/GenMap/GenMapBtn", "参数错误"},
        {{{"MapCfgNode/LoadMap/Input", ""}}, "MapCfgBtn", "MapCfgNode/LoadMap/LoadMapBtn", "请输入要加载的地图"},
        {{{"MapCfgNode/LoadMap/Input", "nowhere"}}, "MapCfgBtn", "MapCfgNode/LoadMap/LoadMapBtn", "nowhere 不存在"},
        {{{"PieceCfgNode/PieceCount/3/Input", ""}}, "PieceBtn", "PieceCfgNode/GenBtn", "参数错误"},
        {{{"PieceCfgNode/Round/Max/Input", "2.5"}}, "PieceBtn", "PieceCfgNode/GenBtn", "参数错误"},
        {{{"BatchCfgNode/MapDir/Input", ""}}, "BatchBtn", "BatchCfgNode/StartBtn", "参数错误"},
        {{{"PieceCfgNode/PieceCount/3/Input", "0"}, {"PieceCfgNode/Round/Max/Input", "1"}},
         "PieceBtn",
         "PieceCfgNode/GenBtn",
         "请先生成地图"},
        {{}, "PieceBtn", "PieceCfgNode/ExportBtn", "请先生成或者导入地图"},
        {{{"AdjustCfgNode/CfgDir/Input", ""}}, "AdjustBtn", "AdjustCfgNode/LoadBtn", "请输入配置文件夹"},
        {{{"AdjustCfgNode/CfgDir/Input", "Level/none"}}, "AdjustBtn", "AdjustCfgNode/LoadBtn", "Level/none目录不存在"},
        {{{"HandleConfigNode/CfgDir/Input", "none"}},
         "HandleConfigBtn",
         "HandleConfigNode/ExportBtn",
         "none文件夹不存在"},
    };
    // With no board at all, the round generator has nothing to cut.
    Find("MapRoot")->DestroyChildNow(Find("MapRoot/Map"));
    for (const Case& c : cases) {
        // Several cases expect the same message, so log lines of an earlier case must not count
        // for this one.
        mLog.Clear();
        Tap(c.panel);
        for (const auto& [path, text] : c.fields) Type(path, text);
        Tap(c.button);
        Settle(0.2f);
        std::string shown;
        // The newline keeps a message from matching across the end of one label and the start of
        // the next.
        for (const char* label : {"Tips/Status", "Status/Status"})
            shown += Find(label)->GetComponent<platform::Label>()->text + "\n";
        EXPECT_TRUE(mLog.Contains(c.message) || shown.find(c.message) != std::string::npos)
            << c.button << ": " << c.message << "\nshown: " << shown;
        Find(c.panel == "MapCfgBtn"   ? "MapCfgNode"
             : c.panel == "PieceBtn"  ? "PieceCfgNode"
             : c.panel == "BatchBtn"  ? "BatchCfgNode"
             : c.panel == "AdjustBtn" ? "AdjustCfgNode"
                                      : "HandleConfigNode")
            ->SetActive(false);
    }
    // Even the parent folder must be missing, so none of the cases got as far as preparing an
    // export.
    EXPECT_FALSE(fs::exists(Work() / "EditorSetting"));
}

TEST_F(LevelEditorBoardTest, BadBoardFilesAreRefusedAndLeaveTheBoardAsItWas) {
    LoadEmptyBoard("good", ROWS, COLS);
    // This one cell is the witness: it must still be there after each refused file.
    ClickFrame(2, 2);
    // In turn: no JSON, no frame size, a negative size, an unknown type and an unreadable
    // position. The last two give the frame size as a plain object, a form that is accepted below,
    // so it is the cell that gets them refused.
    const std::vector<std::string> bad = {
        "not json",
        R"({"MapCfg":[]})",
        R"({"MapCfg":[],"FrameRootCfg":[{"MaxRow":-1,"MaxCol":5}]})",
        R"({"MapCfg":[{"Id":"0_0","Type":7,"Position":"0,0,0"}],"FrameRootCfg":{"MaxRow":4,"MaxCol":5}})",
        R"({"MapCfg":[{"Id":"0_0","Type":1,"Position":"zero"}],"FrameRootCfg":{"MaxRow":4,"MaxCol":5}})",
    };
    for (size_t i = 0; i < bad.size(); ++i) {
        mLog.Clear();
        fs::create_directories(Levels() / ("bad" + std::to_string(i)));
        std::ofstream(Levels() / ("bad" + std::to_string(i)) / "map.json") << bad[i];
        EXPECT_FALSE(Editor()->LoadMap((Levels() / ("bad" + std::to_string(i)) / "map.json").string())) << bad[i];
        EXPECT_TRUE(mLog.Contains(platform::LogLevel::Error, "map.json")) << bad[i];
        // The old cell survives, so a file has to be checked before the current board is cleared.
        EXPECT_NE(Find("MapRoot/Map/2_2"), nullptr) << bad[i];
    }
    // The plain-object form of the frame size reads like the one-row table.
    std::ofstream(Levels() / "bad0" / "map.json")
        << R"({"MapCfg":[{"Id":"1_1","Type":1,"Position":"0,0,0"}],"FrameRootCfg":{"MaxRow":3,"MaxCol":3}})";
    EXPECT_TRUE(Editor()->LoadMap((Levels() / "bad0" / "map.json").string()));
    // The children of FrameRoot are the columns, so the count falls from 5 to 3 and shows that the
    // new size was taken over.
    EXPECT_EQ(Find("MapRoot/FrameRoot")->ChildCount(), 3u);
}
