/*
 * Starts the editor on the test engine and drives it with queued pointer and key events, running
 * frames in between so that one event is handled before the next is queued. SetUp has to succeed
 * first, since the lookups go through mEditor. Tapping, typing and the level loaders build on one
 * another: the loaders write files into the working area and then open them through the editor's
 * own panels.
 */
#include "tests/editor/EditorFixture.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "app/editor/EditorComposition.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/ui/Widget.h"
#include "puzzle/HexGeometry.h"
#include "tools/NumberText.h"
#include "tools/editor/ZRKUILevelEditor.h"
#include "ui/ZRKUIManager.h"

using platform::PointerEvent;

void EditorFixture::SetUp() {
    EngineFixture::SetUp();
    auto& engine = platform::Engine::Get();
    EditorComposition::Install(Work().string());
    ASSERT_NE(engine.GetResources().Instantiate("EditorScene", engine.Scene()), nullptr);
    // The editor opens over several frames, so its object can be fetched only after this wait.
    ASSERT_TRUE(RunUntil([] { return ZRKUIManager::Inst().IsOpen("LevelEditor"); }));
    mEditor = dynamic_cast<ZRKUILevelEditor*>(ZRKUIManager::Inst().GetUI("LevelEditor"));
    ASSERT_NE(mEditor, nullptr);
    Frames(2);
}

platform::Node* EditorFixture::Panel() const { return mEditor->GetNode(); }

platform::Node* EditorFixture::Find(const std::string& path) const { return Panel()->Find(path); }

void EditorFixture::ClickAt(platform::Vec2 world) {
    auto& input = platform::Engine::Get().Input();
    input.Queue({PointerEvent::Type::Press, world});
    // The press gets a frame of its own before the release is queued.
    Frames(1);
    input.Queue({PointerEvent::Type::Release, world});
    Frames(1);
}

void EditorFixture::Tap(platform::Node* node) {
    // A failed ASSERT leaves only this function: no click is sent, but the calling test goes on.
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->ActiveInHierarchy()) << node->Name() << " is hidden";
    // The node's own position is the fallback for nodes without a widget. A widget's origin need
    // not be its middle: a rectangle from 0 to 100 in x is tapped at 50.
    platform::Vec2 at = node->WorldPosition().XY();
    if (auto* w = node->GetComponent<platform::Widget>()) {
        float l, b, r, t;
        w->LocalRect(l, b, r, t);
        at = node->LocalToWorld({(l + r) / 2, (b + t) / 2});
    }
    ClickAt(at);
}

void EditorFixture::Tap(const std::string& path) {
    platform::Node* node = Find(path);
    ASSERT_NE(node, nullptr) << path;
    Tap(node);
}

void EditorFixture::Drag(platform::Vec2 from, platform::Vec2 to) {
    auto& input = platform::Engine::Get().Input();
    input.Queue({PointerEvent::Type::Press, from});
    Frames(1);
    // Twenty equal steps: a drag of 100 units moves 5 per frame, and the last step lands exactly
    // on the end point before the release.
    for (int i = 1; i <= 20; ++i) {
        input.Queue({PointerEvent::Type::Move, from + (to - from) * (i / 20.f)});
        Frames(1);
    }
    input.Queue({PointerEvent::Type::Release, to});
    Frames(1);
}

void EditorFixture::Type(const std::string& fieldPath, const std::string& text) {
    Tap(fieldPath);
    auto& input = platform::Engine::Get().Input();
    // Empty text is sent as an Erase key. The tap above must come first, because it gives the
    // field the focus.
    if (text.empty())
        input.QueueKey({platform::KeyEvent::Key::Erase, true});
    else
        input.QueueText(text);
    Frames(1);
}

void EditorFixture::Settle(float seconds) { Seconds(seconds); }

void EditorFixture::LoadEmptyBoard(const std::string& name, int maxRow, int maxCol) {
    std::filesystem::create_directories(Levels() / name);
    // A size of 4 rows and 5 columns gives a FrameRootCfg with the one row {"MaxRow":4,"MaxCol":5}
    // and no cells.
    std::ofstream(Levels() / name / "map.json")
        << R"({"MapCfg":[],"FrameRootCfg":[{"MaxRow":)" << maxRow << R"(,"MaxCol":)" << maxCol << "}]}";
    Tap("MapCfgBtn");
    Type("MapCfgNode/LoadMap/Input", name);
    Tap("MapCfgNode/LoadMap/LoadMapBtn");
    Tap("MapCfgNode/CloseBtn");
}

void EditorFixture::LoadColumnsLevel(const std::string& name, int columns) {
    const std::filesystem::path folder = Levels() / name;
    std::filesystem::create_directories(folder / "Round");
    nlohmann::ordered_json map, round;
    map["MapCfg"] = nlohmann::ordered_json::array();
    round["RoundCfg"] = nlohmann::ordered_json::array();
    std::vector<platform::Vec3> hints;
    // One column gives three board cells, one piece and one hint, added in the same order, so the
    // entries at one index in the piece and hint lists belong together.
    for (int c = 0; c < columns; ++c) {
        std::vector<platform::Vec3> cells;
        for (int r = 0; r < 3; ++r) {
            const platform::Vec3 p = HexGeometry::CellCentre(c, r, columns, 3);
            // The Id is row first, then column: row 2 of column 0 is "2_0".
            map["MapCfg"].push_back({{"Id", std::to_string(r) + "_" + std::to_string(c)},
                                     {"Type", 1},
                                     {"Position", NumberText::Vector(p)}});
            // Piece cells are relative to the piece's origin, which lies one outer radius below
            // the centre of its lowest cell.
            cells.push_back({0, r * HexGeometry::ROW_PITCH + HexGeometry::OUTER_RADIUS, 0});
        }
        const platform::Vec3 bottom = HexGeometry::CellCentre(c, 0, columns, 3);
        // The hint lies one outer radius below the bottom cell as well, so a piece whose origin is
        // placed on it covers its column.
        hints.push_back({bottom.x, bottom.y - HexGeometry::OUTER_RADIUS, 0});
        round["RoundCfg"].push_back({{"PiecesType", 0},
                                     {"PiecePos", NumberText::Vector(platform::Vec3{-300.f + 90 * c, -760, 0})},
                                     {"PieceScale", "0.56,0.56,0.56"},
                                     {"ColliderPath", ""},
                                     {"HexaPos", NumberText::VectorList(cells)}});
    }
    // The outermost braces make a table of one row; with one pair fewer this would be a plain
    // object.
    map["FrameRootCfg"] = {{{"MaxRow", 3}, {"MaxCol", columns}}};
    round["ObstacleCfg"] = {{{"ObstaclePoints", ""}}};
    round["HintPosCfg"] = {{{"HintPos", NumberText::VectorList(hints)}}};
    std::ofstream(folder / "map.json") << map.dump();
    std::ofstream(folder / "Round" / "round1.json") << round.dump();
    Tap("AdjustBtn");
    // The field takes a path relative to the EditorSetting folder, not the full path.
    Type("AdjustCfgNode/CfgDir/Input", "Level/" + name);
    Tap("AdjustCfgNode/LoadBtn");
    Tap("AdjustCfgNode/CloseBtn");
}
