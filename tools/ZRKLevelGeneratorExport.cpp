// Board and round files, screenshots and the makers' working-area paths.
#include <nlohmann/json.hpp>

#include <filesystem>

#include "core/ZRKTaskHelper.h"
#include "core/ZRKTools.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/ui/Collider.h"
#include "puzzle/HexGeometry.h"
#include "tools/FileWriter.h"
#include "tools/NumberText.h"
#include "tools/ZRKHexaRecorder.h"
#include "tools/ZRKLevelGenerator.h"

namespace {

using platform::Node;
using platform::Vec3;
using Json = nlohmann::ordered_json;

// Goes through world space so that a node under any parent compares directly with positions local
// to the frame; z is dropped because the cells are matched in the plane.
Vec3 InFrame(Node* frame, Node* node) {
    platform::Vec2 p = frame->WorldToLocal(node->WorldPosition().XY());
    return {p.x, p.y, 0};
}

// The document goes out as compact one-line JSON. A failed write is logged here, so callers only
// need to pass the result on.
bool WriteDocument(const std::string& path, const Json& doc) {
    std::string error;
    if (FileWriter::Write(path, doc.dump(), error)) return true;
    ZRKTools::LogError("文件写入异常：" + error);
    return false;
}

std::string JoinPath(const std::string& folder, const std::string& name) { return folder + "/" + name; }

// Reads the piece's position and outline as they stand, so MoveOrgPoint2BottomCenter has to run
// first. PiecePos is relative to the round, HexaPos to the piece. A piece without a collider gets
// an empty path instead of a missing key.
Json PieceRow(Node* piece, bool interference) {
    Json row;
    row["PiecesType"] = interference ? 1 : 0;
    row["PiecePos"] = NumberText::Vector(piece->localPosition);
    row["PieceScale"] = NumberText::Vector(piece->localScale);
    auto* collider = piece->GetComponent<platform::Collider>();
    row["ColliderPath"] = NumberText::VectorList(collider ? collider->points : std::vector<platform::Vec2>{});
    std::vector<Vec3> cells;
    for (size_t i = 0; i < piece->ChildCount(); ++i) cells.push_back(piece->Child(i)->localPosition);
    row["HexaPos"] = NumberText::VectorList(cells);
    return row;
}

bool IsInterference(Node* piece) {
    auto* rec = piece->GetComponent<ZRKHexaRecorder>();
    return rec && rec->mData == "Interfrence";
}

// A confirmed obstacle mark: type 3 or 4 with a JSON text whose "isOk" is "yes".
const Json* ConfirmedMark(Node* cell, Json& holder) {
    // The caller supplies the holder and must keep it alive, since the returned pointer refers to
    // it. Parsing runs with exceptions off: malformed text yields a discarded value, which is not
    // an object and therefore counts as no mark.
    auto* rec = cell->GetComponent<ZRKHexaRecorder>();
    if (!rec || (rec->mType != 3 && rec->mType != 4) || rec->mData.empty()) return nullptr;
    holder = Json::parse(rec->mData, nullptr, false);
    if (!holder.is_object() || holder.value("isOk", "") != "yes") return nullptr;
    return &holder;
}

// The screenshot is taken from the topmost ancestor, not from the panel alone.
Node* SceneTop(Node* n) {
    while (n->Parent()) n = n->Parent();
    return n;
}

}  // namespace

// May give null when the scene has no such node, which is why the callers test the result before
// searching below it.
platform::Node* ZRKLevelGenerator::EditorRoot() const {
    if (mEditorRoot) return mEditorRoot;
    return platform::Engine::Get().Scene()->FindDeep("Panel");
}

std::string ZRKLevelGenerator::WorkFolder() const {
    if (!mWorkFolder.empty()) return mWorkFolder;
    std::filesystem::path data(platform::Engine::Get().DataPath());
    // A trailing slash leaves an empty file name that would use up one parent step.
    // "/w/proj/Assets/" first becomes "/w/proj/Assets", and the two steps up then give "/w" with
    // or without the slash.
    if (!data.has_filename()) data = data.parent_path();
    return data.parent_path().parent_path().string();
}

const std::string& ZRKLevelGenerator::ExportRootPath() {
    // Built on the first call and kept, so a data path that changes later is not picked up. Being
    // a member, the string can be returned by reference.
    if (mExportRootPath.empty()) mExportRootPath = WorkFolder() + "/EditorSetting/";
    return mExportRootPath;
}

std::string ZRKLevelGenerator::OrgLevelPath() const { return WorkFolder() + "/orgData/OrgLevel/"; }

const std::string& ZRKLevelGenerator::MapExportPath() {
    if (mMapExportPath.empty()) mMapExportPath = ExportRootPath() + "Level/";
    return mMapExportPath;
}

// Writes one row per board cell in child order, then the size of the frame grid. Nothing is
// written unless both the map and the frame exist.
bool ZRKLevelGenerator::ExportMapSetting(const std::string& exportPath, const std::string& mapName) {
    Node* panel = EditorRoot();
    Node* map = panel ? panel->Find("MapRoot/Map") : nullptr;
    Node* frame = panel ? panel->Find("MapRoot/FrameRoot") : nullptr;
    if (!map || !frame) {
        ZRKTools::LogError("请先生成地图");
        return false;
    }
    Json doc;
    doc["MapCfg"] = Json::array();
    for (size_t i = 0; i < map->ChildCount(); ++i) {
        Node* cell = map->Child(i);
        auto* rec = cell->GetComponent<ZRKHexaRecorder>();
        Json row;
        row["Id"] = cell->Name();
        // A cell without a recorder is exported as type 1.
        row["Type"] = rec ? rec->mType : 1;
        row["Position"] = NumberText::Vector(cell->localPosition);
        doc["MapCfg"].push_back(row);
    }
    Json frameRow;
    // The frame's children are its columns and their children the rows, so the row count is read
    // from the first column and presumes equal columns. 18 columns of 6 give MaxRow 6 and MaxCol
    // 18; an empty frame gives 0 and 0.
    frameRow["MaxRow"] = frame->ChildCount() > 0 ? static_cast<int>(frame->Child(0)->ChildCount()) : 0;
    frameRow["MaxCol"] = static_cast<int>(frame->ChildCount());
    doc["FrameRootCfg"] = Json::array({frameRow});
    return WriteDocument(JoinPath(exportPath, mapName.empty() ? "map.json" : mapName), doc);
}

bool ZRKLevelGenerator::ExportRoundByName(const std::string& exportPath, const std::string& roundName, int roundId,
                                          const std::string& exportName) {
    // The panel is resolved here because ExportRound is static and is also called from the task,
    // which has no generator.
    return ExportRound(EditorRoot(), exportPath, roundName, roundId, exportName);
}

// Pairs the tray copy of a round with its board side by name: the tray gives the piece rows, the
// board gives hints and obstacles. It alters the scene, as both sides get their piece origins
// moved.
bool ZRKLevelGenerator::ExportRound(Node* panel, const std::string& exportPath, const std::string& roundName,
                                    int roundId, const std::string& exportName) {
    Node* layout = panel ? panel->Find("Layout") : nullptr;
    Node* roundRoot = panel ? panel->Find("RoundRoot") : nullptr;
    Node* map = panel ? panel->Find("MapRoot/Map") : nullptr;
    Node* tray = layout ? layout->Find(roundName) : nullptr;
    Node* board = roundRoot ? roundRoot->Find(roundName) : nullptr;
    // A round missing on either side, or one without pieces, is refused without a log entry and
    // before anything is moved.
    if (!map || !tray || !board || tray->ChildCount() == 0) return false;
    // Both sides need the same origin within a piece, otherwise the hint would not tell where the
    // tray piece's origin has to land. The scale is that of the pieces: tray pieces are shrunk,
    // board pieces are not. Repeating the move for a later export shifts nothing further, apart
    // from rounding.
    MoveOrgPoint2BottomCenter(tray, mSelectAreaScale);
    MoveOrgPoint2BottomCenter(board, 1);

    Json doc;
    // The JSON type keeps insertion order, so creating these three keys now fixes their place in
    // the file; the obstacle and hint texts are filled in at the end.
    doc["RoundCfg"] = Json::array();
    doc["ObstacleCfg"] = Json::array({Json{{"ObstaclePoints", ""}}});
    doc["HintPosCfg"] = Json::array({Json{{"HintPos", ""}}});
    std::vector<std::string> normalNames;
    for (size_t i = 0; i < tray->ChildCount(); ++i) {
        Node* piece = tray->Child(i);
        bool interference = IsInterference(piece);
        if (interference) {
            // The key comes into being with the first such piece, as push_back turns a null value
            // into an array. A round without one has no such key.
            doc["InterfrenceCfg"].push_back(PieceRow(piece, true));
        } else {
            doc["RoundCfg"].push_back(PieceRow(piece, false));
            // Collected in the order of the RoundCfg rows, so that hint number i belongs to row
            // number i. Interference pieces get neither a hint nor obstacles.
            normalNames.push_back(piece->Name());
        }
    }
    std::vector<Vec3> hints;
    std::vector<std::string> usedCells;
    std::string obstacles;
    for (const std::string& name : normalNames) {
        Node* piece = board->Find(name);
        ZRKTools::Assert(piece != nullptr, "round {0} has no board-side piece {1}", roundName, name);
        hints.push_back(InFrame(map, piece));
        for (size_t i = 0; i < piece->ChildCount(); ++i) {
            Json mark;
            if (!ConfirmedMark(piece->Child(i), mark)) continue;
            Node* cell = FindMapHexa(map, piece->Child(i));
            ZRKTools::Assert(cell != nullptr, "在地图上找不到对应的障碍点");
            // A board cell is listed once; if several marked cells lie on it, the first one found
            // supplies the entry.
            if (std::find(usedCells.begin(), usedCells.end(), cell->Name()) != usedCells.end()) continue;
            usedCells.push_back(cell->Name());
            // Entries are joined by "?" and their fields by commas: cell name, type, adjPiece,
            // adjPieceIdxs. A key absent from the mark leaves its field empty, so the later fields
            // keep their places.
            obstacles += (obstacles.empty() ? "" : "?") + cell->Name() + "," +
                         std::to_string(piece->Child(i)->GetComponent<ZRKHexaRecorder>()->mType) + "," +
                         mark.value("adjPiece", "") + "," + mark.value("adjPieceIdxs", "");
        }
    }
    doc["ObstacleCfg"][0]["ObstaclePoints"] = obstacles;
    doc["HintPosCfg"][0]["HintPos"] = NumberText::VectorList(hints);
    std::string file = exportName.empty() ? "round" + std::to_string(roundId) + ".json" : exportName;
    return WriteDocument(JoinPath(exportPath, file), doc);
}

// The round's cell is converted into the map's frame first, since the map cells are compared by
// local position. Returns null when it lies on no board cell.
platform::Node* ZRKLevelGenerator::FindMapHexa(Node* mapTrans, Node* roundHexa) {
    Vec3 p = InFrame(mapTrans, roundHexa);
    for (size_t i = 0; i < mapTrans->ChildCount(); ++i)
        if (HexGeometry::SameCell(mapTrans->Child(i)->localPosition, p)) return mapTrans->Child(i);
    return nullptr;
}

bool ZRKLevelGenerator::CheckRoundExport() {
    Node* panel = EditorRoot();
    Node* roundRoot = panel ? panel->Find("RoundRoot") : nullptr;
    if (!roundRoot) return ZRKTools::Log("RoundRoot Error"), false;
    if (roundRoot->ChildCount() == 0) return ZRKTools::Log("没有可导出的round， 导出失败"), false;
    // The panel is known to exist here, because a null panel already ended in the missing
    // RoundRoot case.
    if (!panel->Find("Layout")) return ZRKTools::Log("Cant find Layout "), false;
    if (!panel->Find("MapRoot/Map")) return ZRKTools::Log("找不到MapRoot/Map"), false;
    return true;
}

// True means that the export was started, not that the files were written; later failures show up
// only in the log.
bool ZRKLevelGenerator::ExportRoundSetting(const std::string& exportPath, const std::string& exportName) {
    if (!CheckRoundExport()) return false;
    Node* panel = EditorRoot();
    ZRKTaskHelper::StartTask(
        CoExportRoundWithScreenshot(panel->Find("RoundRoot"), panel->Find("Layout"), exportPath, exportName));
    return true;
}

// The strings are taken by value because the task resumes after the caller has returned and
// references could dangle by then. The nodes are plain pointers and must outlive the task.
platform::Task ZRKLevelGenerator::CoExportRoundWithScreenshot(Node* roundRoot, Node* layoutTrans,
                                                              std::string exportPath, std::string exportName) {
    Node* panel = layoutTrans->Parent();
    // Everything is hidden first so that each picture shows a single round, on both the tray and
    // the board side.
    for (size_t i = 0; i < layoutTrans->ChildCount(); ++i) {
        layoutTrans->Child(i)->SetActive(false);
        if (Node* board = roundRoot->Child(i)) board->SetActive(false);
    }
    int roundNumber = 0;
    for (size_t i = 0; i < layoutTrans->ChildCount(); ++i) {
        Node* tray = layoutTrans->Child(i);
        // LayoutSelectArea gives this name to rounds it could not place. They are skipped before
        // counting, so the numbers have no gaps: with the second of three rounds failed, the
        // others become round1 and round2.
        if (tray->Name() == "fail") continue;
        ++roundNumber;
        Node* board = roundRoot->Find(tray->Name());
        tray->SetActive(true);
        if (board) board->SetActive(true);
        // The round was only just activated, so a frame passes before the capture, and another one
        // before it is hidden again.
        co_await platform::NextFrame();
        // The picture shares the base name of the JSON file: "7.json" goes with "7.png", and
        // without a name round 2 gives "round2.png".
        std::string shot = exportName.empty() ? "round" + std::to_string(roundNumber) + ".png"
                                              : std::filesystem::path(exportName).stem().string() + ".png";
        platform::Engine::Get().GetBackend().Screenshot(SceneTop(panel), JoinPath(exportPath, shot));
        co_await platform::NextFrame();
        tray->SetActive(false);
        if (board) board->SetActive(false);
        // Runs after the picture was taken, since it moves piece origins. The result is ignored,
        // so one failed round does not stop the rest.
        ExportRound(panel, exportPath, tray->Name(), roundNumber, exportName);
    }
}
