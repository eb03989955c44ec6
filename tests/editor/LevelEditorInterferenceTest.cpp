#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "platform/Node.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Label.h"
#include "tests/editor/EditorFixture.h"
#include "tools/ZRKLevelEditorDragDropItem.h"
#include "tools/editor/ZRKUILevelEditor.h"

class LevelEditorInterferenceTest : public EditorFixture {
protected:
    std::string State() { return Find("Status/Status")->GetComponent<platform::Label>()->text; }
    void ClickSlot(int col, int row) {
        ClickAt(Find("SelectArea/Slot/" + std::to_string(col) + "/" + std::to_string(row))->WorldPosition().XY());
    }
    void ShowControls() {
        Tap("PieceBtn");
        Tap("PieceCfgNode/InterBtn");
        Tap("PieceCfgNode/CloseBtn");
    }
};

TEST_F(LevelEditorInterferenceTest, StartingOneNeedsExactlyOneLaidOutRoundShown) {
    LoadEmptyBoard("empty", 3, 3);
    ShowControls();
    Tap("InterferanceNode/InterNewBtn");
    EXPECT_EQ(State(), "请先布局");
    Tap("PieceBtn");
    Tap("PieceCfgNode/LayoutBtn");  // nothing to lay out: an empty "Layout"
    Tap("PieceCfgNode/CloseBtn");
    Tap("InterferanceNode/InterNewBtn");
    EXPECT_EQ(State(), "没有生成round");

    LoadColumnsLevel("cols", 2);  // its round is hidden after loading
    Tap("InterferanceNode/InterNewBtn");
    EXPECT_EQ(State(), "请选择一个round");
    Tap("RoundBtnTable/round1");
    Tap("InterferanceNode/InterNewBtn");
    ASSERT_EQ(Editor()->mInterfrencePieceTrans, Find("Layout/round1/3"));
    Tap("InterferanceNode/InterNewBtn");
    EXPECT_EQ(State(), "请先点击完成，才能开始新的干扰块");
    Tap("RoundBtnTable/round1");
    EXPECT_EQ(State(), "请先点击干扰块完成按钮");
    // Laying out again would drop the piece under construction with the old tray.
    platform::Node* building = Editor()->mInterfrencePieceTrans;
    Tap("PieceBtn");
    Tap("PieceCfgNode/LayoutBtn");
    Tap("PieceCfgNode/CloseBtn");
    EXPECT_EQ(Find("Layout/round1/3"), building);
}

TEST_F(LevelEditorInterferenceTest, BuiltCellByCellItStaysOneConnectedPieceAndIsExported) {
    LoadColumnsLevel("cols", 2);
    ShowControls();
    Tap("RoundBtnTable/round1");
    Tap("InterferanceNode/InterNewBtn");
    platform::Node* piece = Editor()->mInterfrencePieceTrans;
    ASSERT_NE(piece, nullptr);
    ClickSlot(15, 1);
    ClickSlot(15, 2);
    ClickSlot(15, 3);
    ClickSlot(12, 1);  // touches none of its cells
    ASSERT_EQ(piece->ChildCount(), 3u);
    EXPECT_EQ(piece->Child(0)->Find("Label")->GetComponent<platform::Label>()->text, "Z3");

    ClickAt(piece->Child(1)->WorldPosition().XY());  // the middle one: the piece would split
    EXPECT_EQ(State(), "只能删除相邻的点");
    EXPECT_EQ(piece->ChildCount(), 3u);
    ClickAt(piece->Child(2)->WorldPosition().XY());
    EXPECT_EQ(piece->ChildCount(), 2u);

    Tap("InterferanceNode/InterFinishBtn");
    EXPECT_EQ(Editor()->mInterfrencePieceTrans, nullptr);
    EXPECT_EQ(piece->GetComponent<platform::Collider>()->points.size(), 10u);  // two cells' outline
    EXPECT_NE(piece->GetComponent<ZRKLevelEditorDragDropItem>(), nullptr);

    Tap("AdjustBtn");
    Tap("AdjustCfgNode/ExportBtn");
    Settle();
    std::ifstream in(Levels() / "cols" / "Round" / "round1.json");
    const auto doc = nlohmann::ordered_json::parse(in);
    ASSERT_TRUE(doc.contains("InterfrenceCfg"));
    EXPECT_EQ(doc["InterfrenceCfg"].size(), 1u);
    EXPECT_EQ(doc["InterfrenceCfg"][0]["PiecesType"], 1);
    EXPECT_EQ(doc["RoundCfg"].size(), 2u);
    EXPECT_EQ(std::prev(doc.end()).key(), "InterfrenceCfg");

    // Read back, it is an interference piece of the tray again, and exported the same.
    Tap("AdjustBtn");
    Tap("AdjustCfgNode/LoadBtn");
    platform::Node* again = Find("Layout/round1/3");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->ChildCount(), 2u);
    EXPECT_EQ(again->Child(0)->Find("Label")->GetComponent<platform::Label>()->text, "z3");
    Tap("AdjustCfgNode/ExportBtn");
    Settle();
    std::ifstream in2(Levels() / "cols" / "Round" / "round1.json");
    auto reexported = nlohmann::ordered_json::parse(in2);
    // The built piece's cells sat on slot positions in full precision; its outline read back
    // from the file's rounded cells may differ in the last digit.
    auto first = doc;
    first["InterfrenceCfg"][0].erase("ColliderPath");
    reexported["InterfrenceCfg"][0].erase("ColliderPath");
    EXPECT_EQ(reexported, first);
}
