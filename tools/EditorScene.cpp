/*
 * Builds the editor's node tree and fills it with a board read from JSON. Create must run first,
 * because the other methods find their targets by fixed paths such as "MapRoot/Map" below the
 * panel it returns. LoadMap checks the file's header, empties the old board, has GenFrameRoot lay
 * the lattice and then passes each valid cell to AddMapHexa. The state lives in the nodes, with
 * cell types held by their ZRKHexaRecorder components.
 */
#include "tools/EditorScene.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "core/ZRKTools.h"
#include "platform/Node.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "puzzle/HexGeometry.h"
#include "puzzle/ZRKLevelModel.h"
#include "tools/EditorCell.h"
#include "tools/ZRKHexaRecorder.h"
#include "tools/ZRKLevelGenerator.h"

namespace {

// Takes the last child first and accepts a null node. The loop ends only because DestroyChildNow
// lowers ChildCount at once.
void DestroyChildren(platform::Node* node) {
    while (node && node->ChildCount() > 0) node->DestroyChildNow(node->Child(node->ChildCount() - 1));
}

}  // namespace

platform::Node* EditorScene::Create(platform::Node* parent) {
    platform::Node* panel = parent->AddChild("Panel");
    panel->AddComponent<platform::Panel>();
    platform::Node* mapRoot = panel->AddChild("MapRoot");
    mapRoot->localPosition = {0, MAP_ROOT_Y, 0};
    mapRoot->AddChild("FrameRoot");
    mapRoot->AddChild("Map");
    // RoundRoot shares the board's position, so round and board coordinates have the same origin.
    panel->AddChild("RoundRoot")->localPosition = mapRoot->localPosition;
    platform::Node* area = panel->AddChild("SelectArea");
    area->localPosition = {0, SELECT_AREA_Y, 0};
    ZRKLevelGenerator::GenerateSelectArea(area, nullptr);
    return panel;
}

void EditorScene::GenFrameRoot(platform::Node* panel, int maxRow, int maxCol) {
    platform::Node* frame = panel->Find("MapRoot/FrameRoot");
    DestroyChildren(frame);
    for (int c = 0; c < maxCol; ++c) {
        // Named by column, then row: cell "2/5" is column 2, row 5.
        platform::Node* column = frame->AddChild(std::to_string(c));
        for (int r = 0; r < maxRow; ++r) {
            platform::Node* cell = EditorCell::Create(column, std::to_string(r));
            cell->localPosition = HexGeometry::CellCentre(c, r, maxCol, maxRow);
            cell->AddComponent<ZRKHexaRecorder>()->mType = 1;
            cell->Find("Bg")->GetComponent<platform::Sprite>()->alpha = 0.3f;
        }
    }
}

platform::Node* EditorScene::AddMapHexa(platform::Node* panel, platform::Vec3 worldPos, const std::string& name,
                                        int hexaType) {
    ZRKTools::Assert(hexaType == 1 || hexaType == 2);
    platform::Node* cell = EditorCell::Create(panel->Find("MapRoot/Map"), name);
    cell->SetWorldPosition(worldPos);
    auto* rec = cell->AddComponent<ZRKHexaRecorder>();
    rec->mType = hexaType;
    cell->Find("Bg")->GetComponent<platform::Sprite>()->spriteName = hexaType == 1 ? "HexaMap" : "HexaSelectGray";
    return cell;
}

void EditorScene::Clear(platform::Node* panel) {
    DestroyChildren(panel->Find("MapRoot/Map"));
    DestroyChildren(panel->Find("RoundRoot"));
    // "Layout" may be absent, which is no error. It goes as a whole, while the two roots above are
    // only emptied, because later lookups need them.
    if (platform::Node* layout = panel->Find("Layout")) panel->DestroyChildNow(layout);
}

bool EditorScene::LoadMap(platform::Node* panel, const std::string& mapFile, std::string& error) {
    using Json = nlohmann::json;
    std::ifstream in(mapFile, std::ios::binary);
    // The comma operator sets the message and then yields false; the failures below use the same
    // form.
    if (!in) return error = mapFile + ": cannot be read", false;
    // With exceptions turned off, malformed text gives a discarded value, which fails the object
    // test below.
    Json doc = Json::parse(in, nullptr, false);
    if (!doc.is_object()) return error = mapFile + ": not a JSON object", false;
    const Json* frame = doc.contains("FrameRootCfg") ? &doc["FrameRootCfg"] : nullptr;
    if (frame && frame->is_array() && !frame->empty()) frame = &(*frame)[0];
    if (!frame || !frame->is_object() || !(*frame)["MaxRow"].is_number_integer() ||
        !(*frame)["MaxCol"].is_number_integer())
        return error = mapFile + ": \"FrameRootCfg\" needs integer \"MaxRow\" and \"MaxCol\"", false;
    const int maxRow = (*frame)["MaxRow"], maxCol = (*frame)["MaxCol"];
    if (maxRow <= 0 || maxCol <= 0 || maxRow > EditorScene::MAX_FRAME || maxCol > EditorScene::MAX_FRAME)
        return error = mapFile + ": frame size out of range", false;
    // A missing key reads as null here and so fails the array test.
    if (!doc["MapCfg"].is_array()) return error = mapFile + ": \"MapCfg\" is not a table", false;

    // Nothing in the scene has changed up to here, so a bad header leaves the old board standing;
    // a bad cell further down empties it.
    Clear(panel);
    GenFrameRoot(panel, maxRow, maxCol);
    platform::Node* frameRoot = panel->Find("MapRoot/FrameRoot");
    int row = 0;
    for (const Json& cell : doc["MapCfg"]) {
        std::string where = mapFile + ": MapCfg row " + std::to_string(row++);
        if (!cell.is_object() || !cell.value("Id", Json()).is_string() ||
            !cell.value("Type", Json()).is_number_integer() || !cell.value("Position", Json()).is_string())
            return Clear(panel), error = where + " needs \"Id\" (text), \"Type\" (integer), \"Position\" (text)", false;
        int type = cell["Type"];
        if (type != 1 && type != 2)
            return Clear(panel), error = where + ": a board cell is normal (1) or fixed (2)", false;
        platform::Vec3 local;
        try {
            local = ZRKLevelModel::ParseVector(cell["Position"].get<std::string>(), 2);
        } catch (const AssertError& e) {
            return Clear(panel), error = where + ": " + e.what(), false;
        }
        // Ids become node names under "Map", so a repeat would make lookups by name ambiguous.
        if (panel->Find("MapRoot/Map/" + cell["Id"].get<std::string>()))
            return Clear(panel), error = where + ": cell name repeated", false;
        // Positions in the file are relative to the frame, while AddMapHexa takes world
        // coordinates.
        platform::Vec2 world = frameRoot->LocalToWorld(local.XY());
        AddMapHexa(panel, {world.x, world.y, 0}, cell["Id"], type);
    }
    return true;
}
