/*
 * Covers marking a cell of a piece as an obstacle shared with neighbouring pieces. A click marks
 * the cell and opens a box for the combination of piece indices; confirming labels the cell and
 * gives the other chosen pieces a copy, and a further click in the same state takes it all back.
 * The first test also sends the mark through export and load, so the recovery works on a mark read
 * from disk.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "platform/Node.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "tests/editor/EditorFixture.h"
#include "tools/ZRKHexaRecorder.h"
#include "tools/editor/EditorInput.h"
#include "tools/editor/ZRKUILevelEditor.h"

namespace fs = std::filesystem;

class LevelEditorObstacleTest : public EditorFixture {
protected:
    // The round has to be shown before its cells can be clicked, and the Fill2 button picks the
    // state that the clicks in both tests apply.
    void SetUp() override {
        EditorFixture::SetUp();
        LoadColumnsLevel("cols", 3);
        Tap("RoundBtnTable/round1");
        Tap("MapCfgBtn");
        Tap("MapCfgNode/Fill2Btn");
        Tap("MapCfgNode/CloseBtn");
    }
    std::string Text(const std::string& path) { return Find(path)->GetComponent<platform::Label>()->text; }
    std::string Tips() { return Text("Tips/Status"); }
    // The path is piece, then cell: pieces count from 1 and cells from 0. The combinations count
    // pieces from 0, so node 2 is index 1 there.
    void ClickRoundCell(const std::string& path) { ClickAt(Find("RoundRoot/round1/" + path)->WorldPosition().XY()); }
};

TEST_F(LevelEditorObstacleTest, AConfirmedMarkIsSharedWithTheChosenPiecesAndRecovered) {
    ClickRoundCell("2/1");  // the middle cell of the middle piece (index 1)
    EXPECT_EQ(Tips(), "请输入1|0|2的组合");
    EXPECT_EQ(Text("Tips/Combine/Input/Text"), "1|0");
    EXPECT_EQ(Find("RoundRoot/round1/2/1")->GetComponent<ZRKHexaRecorder>()->mType, 3);

    struct Refusal {
        std::string input, tips;
    };
    // One input for each rule: a single index is too few, 5 is not among the indices offered, and
    // 0|2 leaves out index 1, the clicked piece itself. A refusal must not hand out copies, so
    // piece 1 keeps its three cells.
    for (const Refusal& r :
         {Refusal{"1", "数量不能少于2"}, Refusal{"1|5", "必须是1|0|2里面的数"}, Refusal{"0|2", "必须包含1"}}) {
        Type("Tips/Combine/Input", r.input);
        Tap("Tips/Combine/OkBtn");
        EXPECT_EQ(Tips(), r.tips) << r.input;
        EXPECT_EQ(Find("RoundRoot/round1/1")->ChildCount(), 3u) << r.input;
    }
    // Index 2 is node 3, which receives the copy; index 0 was not chosen, so node 1 stays as it
    // was.
    Type("Tips/Combine/Input", "1|2");
    Tap("Tips/Combine/OkBtn");
    EXPECT_EQ(Tips(), "成功");
    EXPECT_FALSE(Find("Tips/Combine")->ActiveSelf());
    EXPECT_EQ(Text("RoundRoot/round1/2/1/Label"), "1|2");
    EXPECT_NE(Find("RoundRoot/round1/3/Obstacle4"), nullptr);
    EXPECT_EQ(Find("RoundRoot/round1/1")->ChildCount(), 3u);

    // Laid out and exported, the round carries the obstacle; read back, the cell is marked.
    Tap("PieceBtn");
    Tap("PieceCfgNode/LayoutBtn");
    Tap("PieceCfgNode/ExportBtn");
    Settle();
    std::ifstream in(Levels() / "cols" / "Round" / "round1.json");
    auto doc = nlohmann::json::parse(in);
    // The parts are the cell, its type 3, the confirmed combination and the full set that was
    // offered.
    EXPECT_EQ(doc["ObstacleCfg"][0]["ObstaclePoints"], "1_1,3,1|2,1|0|2");
    Tap("AdjustBtn");
    Tap("AdjustCfgNode/LoadBtn");
    Tap("AdjustCfgNode/CloseBtn");
    Tap("RoundBtnTable/round1");
    // Fetched after the load and read again after the click below, so unmarking has to change this
    // same recorder.
    auto* rec = Find("RoundRoot/round1/2/1")->GetComponent<ZRKHexaRecorder>();
    EXPECT_EQ(rec->mType, 3);
    EXPECT_NE(rec->mData.find("\"isOk\":\"yes\""), std::string::npos);

    // The same state again unmarks it, and the other pieces lose their copies.
    ClickRoundCell("2/1");
    EXPECT_EQ(rec->mType, 1);
    EXPECT_EQ(Text("RoundRoot/round1/2/1/Label"), "1");
    EXPECT_EQ(Find("RoundRoot/round1/2/1/Bg")->GetComponent<platform::Sprite>()->spriteName, "HexaMap_2");
    EXPECT_EQ(Find("RoundRoot/round1/3")->ChildCount(), 3u);
    EXPECT_EQ(Tips(), "");
    EXPECT_EQ(Find("Tips/Combine/Input")->GetComponent<EditorInput>()->Text(), "");
}

TEST_F(LevelEditorObstacleTest, WithoutACellOrANeighbourNothingIsMarked) {
    // Unmarked before confirming: the box is still up, but no cell is chosen.
    ClickRoundCell("1/0");
    ClickRoundCell("1/0");
    Tap("Tips/Combine/OkBtn");
    EXPECT_EQ(Tips(), "请选择障碍点");

    // A lone piece has nobody to share with, so the click must leave the cell normal and the box,
    // still up from the steps above, closed.
    LoadColumnsLevel("single", 1);
    Tap("RoundBtnTable/round1");
    ClickRoundCell("1/1");
    EXPECT_EQ(Tips(), "没有相邻的Piece");
    EXPECT_FALSE(Find("Tips/Combine")->ActiveSelf());
    EXPECT_EQ(Find("RoundRoot/round1/1/1")->GetComponent<ZRKHexaRecorder>()->mType, 1);
}
