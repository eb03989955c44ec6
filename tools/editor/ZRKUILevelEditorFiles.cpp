// The editor's files: board and round export, the readers of board and round files, batch
// generation, the adjust (re-load) panel and the level pack.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/ZRKTools.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"
#include "puzzle/HexGeometry.h"
#include "puzzle/ZRKLevelModel.h"
#include "tools/EditorCell.h"
#include "tools/LevelPack.h"
#include "tools/SceneCopy.h"
#include "tools/ZRKHexaRecorder.h"
#include "tools/editor/EditorText.h"
#include "tools/editor/EditorTime.h"
#include "tools/editor/ObstacleMark.h"
#include "tools/editor/ZRKUILevelEditor.h"

namespace fs = std::filesystem;
using platform::Node;
using platform::Vec3;

namespace {

// LoadRound puts a loaded round on this layer, down to its deepest node, before copying it for the
// tray.
constexpr int ROUND_LAYER = 5;

// Climbs to the root of the whole scene, so the board's screenshot takes in more than this
// screen's own panel. The node passed must not be null.
Node* SceneTop(Node* n) {
    while (n->Parent()) n = n->Parent();
    return n;
}

// Sets the layer node by node, so it reaches just the nodes that exist at the time of the call.
// Call it once the subtree is built.
void SetLayerDeep(Node* node, int layer) {
    node->SetLayer(layer);
    for (size_t i = 0; i < node->ChildCount(); ++i) SetLayerDeep(node->Child(i), layer);
}

// Numbers inside names count as numbers: "round2" before "round10".
bool NaturalLess(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
            // Both names have a number here, so the whole runs of digits are compared instead of
            // single characters.
            size_t ei = i, ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
            const std::string na = a.substr(i, ei - i), nb = b.substr(j, ej - j);
            // A longer run counts as the larger number: "2" has one digit and "10" two, so
            // "round2" sorts first. Nothing is converted, so long numbers can't overflow. Leading
            // zeros count as digits, which puts "02" after "3".
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            i = ei, j = ej;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i, ++j;
        }
    }
    // One name has run out with no difference found, so the one with less left comes first:
    // "round" before "round2". Equal names give false, as std::sort requires of its comparison.
    return a.size() - i < b.size() - j;
}

// With `folders` set it lists the subfolders, otherwise the ".json" files, without descending
// further. A folder that can't be opened gives an empty list, because the error goes into `ec`
// instead of being thrown.
std::vector<fs::path> Listed(const fs::path& folder, bool folders) {
    std::vector<fs::path> list;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (folders ? e.is_directory() : (e.is_regular_file() && e.path().extension() == ".json"))
            list.push_back(e.path());
    // Directory iteration has no promised order, and the order here decides in which order rounds
    // are loaded and boards are processed.
    std::sort(list.begin(), list.end(), [](const fs::path& a, const fs::path& b) {
        return NaturalLess(a.filename().string(), b.filename().string());
    });
    return list;
}

// Returns a reference into `doc`, so the document must outlive the result. The iterator is read
// straight after the check, which relies on a failed Assert not returning.
const nlohmann::json& Table(const nlohmann::json& doc, const char* name) {
    auto it = doc.find(name);
    ZRKTools::Assert(it != doc.end() && it->is_array(), "\"{0}\" is not a table", name);
    return *it;
}

// Takes strings alone: a number or null under this name is refused like a missing member, not
// converted.
std::string TextOf(const nlohmann::json& row, const char* member) {
    auto it = row.find(member);
    ZRKTools::Assert(it != row.end() && it->is_string(), "\"{0}\" is not a text", member);
    return it->get<std::string>();
}

}  // namespace

// ---- board export ----

platform::Task ZRKUILevelEditor::CoWriteBoardFolder(std::string folder, bool* ok) {
    // Written beside the folder first: a failed export leaves the earlier one as it was.
    const std::string staging = folder + ".part";
    std::error_code ec;
    // An export that was broken off may have left its staging folder behind, and its files must
    // not mix with the new ones.
    fs::remove_all(staging, ec);
    fs::create_directories(staging, ec);
    *ok = !ec && Generator().ExportMapSetting(staging, "");
    if (!*ok) {
        // `ec` tells the two failures apart: with it set the folder could not be prepared,
        // otherwise ExportMapSetting returned false and nothing further is logged here.
        if (ec) ZRKTools::LogError("文件写入异常：" + staging + ": " + ec.message());
        fs::remove_all(staging, ec);
        co_return;
    }
    // The frame lattice must not be in the picture. It is hidden and a frame is waited for before
    // the screenshot is requested, then another passes before it is shown again.
    Node* frame = Child("MapRoot/FrameRoot");
    frame->SetActive(false);
    co_await platform::NextFrame();
    platform::Engine::Get().GetBackend().Screenshot(SceneTop(GetNode()), staging + "/map.png");
    co_await platform::NextFrame();
    frame->SetActive(true);
    // A rename doesn't replace a folder that has files in it, so the old one goes first. Its
    // "Round" subfolder goes with it, so rounds have to be written after the board, as
    // OnManualExportBtnClick does.
    fs::remove_all(folder, ec);
    fs::rename(staging, folder, ec);
    // Each call overwrites `ec`, so this tests the rename alone.
    if (ec) {
        ZRKTools::LogError("文件写入异常：" + folder + ": " + ec.message());
        *ok = false;
    }
}

// The button passes true to close its dialog first, while the batch passes false because it has no
// dialog to close. The frame waited for keeps the closed dialog out of the screenshot.
platform::Task ZRKUILevelEditor::CoExportMap(bool fromPanel) {
    if (fromPanel) Toggle("MapCfgNode", false);
    co_await platform::NextFrame();
    // An empty name means that no board has been given a folder yet, so there is nowhere to write.
    if (mExportMapName.empty()) {
        Tips("请先生成或者导入地图");
        co_return;
    }
    bool ok = false;
    co_await CoWriteBoardFolder(mExportMapName, &ok);
    if (ok) ZRKTools::Log("导出成功, 路径：" + mExportMapName);
}

void ZRKUILevelEditor::OnExportMapBtnClick() { StartTask(CoExportMap(true)); }

platform::Task ZRKUILevelEditor::CoBatchGenMap(int genCount, int minRow, int maxRow, int minCol, int maxCol) {
    for (int i = 0; i < genCount; ++i) {
        GenMap(minRow, maxRow, minCol, maxCol);
        // Each export is awaited to its end. Otherwise the next GenMap would change the board
        // while its file and picture are still being made.
        co_await CoExportMap(false);
    }
}

// ---- round export ----

platform::Task ZRKUILevelEditor::CoExportRounds(std::string folder, std::string exportName) {
    // Ends before any folder is touched, so a refused export leaves the earlier rounds on disk.
    if (!Generator().CheckRoundExport()) co_return;
    Node* roundRoot = Child("RoundRoot");
    Node* layout = Child("Layout");
    // A given name is the hand-made case: the export goes straight into `folder` under that name,
    // without staging, since other levels share that folder. An empty name exports into "Round"
    // and replaces it whole.
    if (!exportName.empty()) {
        co_await ZRKLevelGenerator::CoExportRoundWithScreenshot(roundRoot, layout, folder, exportName);
        co_return;
    }
    // The rounds go to a fresh folder that replaces "Round" once every file is written.
    const fs::path target = fs::path(folder) / "Round";
    const fs::path staging = fs::path(folder) / "Round.part";
    std::error_code ec;
    fs::remove_all(staging, ec);
    fs::create_directories(staging, ec);
    if (ec) {
        ZRKTools::LogError("文件写入异常：" + staging.string() + ": " + ec.message());
        co_return;
    }
    co_await ZRKLevelGenerator::CoExportRoundWithScreenshot(roundRoot, layout, staging.string(), "");
    // The old rounds are removed after the new ones have been exported. Replacing the folder whole
    // means a set of three rounds doesn't keep a fourth file from an earlier set of four.
    fs::remove_all(target, ec);
    fs::rename(staging, target, ec);
    if (ec) ZRKTools::LogError("文件写入异常：" + target.string() + ": " + ec.message());
}

void ZRKUILevelEditor::OnExportRoundBtnClick() {
    if (mExportMapName.empty()) {
        Tips("请先生成或者导入地图");
        return;
    }
    Toggle("PieceCfgNode", false);
    // CoExportRounds takes its strings by value, so the running task keeps its folder even if
    // another board changes mExportMapName meanwhile.
    StartTask(CoExportRounds(mExportMapName, ""));
}

// ---- round files ----

bool ZRKUILevelEditor::LoadRound(const std::string& roundFile) {
    // Builds the round twice: under "RoundRoot" with the pieces at their hint positions on the
    // board, and as a copy under "Layout" with the pieces at their tray positions and scales. The
    // board must be loaded first, because obstacles are given by the names of its cells.
    Node* roundRoot = Child("RoundRoot");
    Node* map = Child("MapRoot/Map");
    const std::string name = fs::path(roundFile).stem().string();
    // Declared outside the try block so that the catch can remove whatever was built. Null means
    // that this half doesn't exist yet.
    Node* round = nullptr;
    Node* tray = nullptr;
    try {
        std::ifstream in(roundFile, std::ios::binary);
        ZRKTools::Assert(static_cast<bool>(in), "cannot be read");
        // With exceptions turned off, malformed text gives a discarded value, which is no object
        // and so fails the next check.
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        ZRKTools::Assert(doc.is_object(), "not a JSON object");
        // The file's stem becomes the node's name, and rounds are looked up by name, so two with
        // the same one could not be told apart.
        ZRKTools::Assert(roundRoot->Find(name) == nullptr, "a round of this name is loaded already");
        const nlohmann::json& pieces = Table(doc, "RoundCfg");
        const nlohmann::json& obstacleRows = Table(doc, "ObstacleCfg");
        const nlohmann::json& hintRows = Table(doc, "HintPosCfg");
        // Just the first row of each of these two tables is read below, so that row has to exist.
        ZRKTools::Assert(!obstacleRows.empty() && !hintRows.empty(), "\"ObstacleCfg\" and \"HintPosCfg\" need a row");
        round = roundRoot->AddChild(name);
        round->AddComponent<platform::Panel>()->depth = 2;

        struct Obstacle {
            Vec3 pos;
            int type;
            std::string adjPiece, adjPieceIdxs;
        };
        // Entries are separated by '?' and have four fields: board cell, type, adjPiece and
        // adjPieceIdxs. For example "12,4,p,1|3" marks cell "12" with type 4, adjPiece "p" and the
        // candidate pieces 1 and 3.
        std::vector<Obstacle> obstacles;
        for (const std::string& entry : EditorText::Split(TextOf(obstacleRows[0], "ObstaclePoints"), '?')) {
            // A round without obstacles has an empty text, and a trailing '?' leaves an empty
            // entry. Neither is an error.
            if (entry.empty()) continue;
            auto f = EditorText::Split(entry, ',');
            ZRKTools::Assert(f.size() == 4 && (f[1] == "3" || f[1] == "4"), "malformed obstacle \"{0}\"", entry);
            Node* cell = map->Find(f[0]);
            ZRKTools::Assert(cell != nullptr, "the board has no cell {0}", f[0]);
            // Kept in the round's own space, the space in which the piece cells are compared with
            // it further down.
            platform::Vec2 p = round->WorldToLocal(cell->WorldPosition().XY());
            obstacles.push_back({{p.x, p.y, 0}, std::stoi(f[1]), f[2], f[3]});
        }
        const auto hints = ZRKLevelModel::ParseVectorList(TextOf(hintRows[0], "HintPos"), 2);
        // Hint i belongs to piece i, and the loop indexes both lists with the same number.
        ZRKTools::Assert(hints.size() == pieces.size(), "{0} hints for {1} pieces", hints.size(), pieces.size());
        Node* mapRoot = Child("MapRoot");
        for (size_t i = 0; i < pieces.size(); ++i) {
            const nlohmann::json& row = pieces[i];
            ZRKTools::Assert(row.value("PiecesType", 0) == 0, "RoundCfg row {0} is no normal piece", i);
            // Node names count from 1, but labels, colours and obstacle candidates count from 0:
            // the first row becomes node "1" with label "0".
            Node* piece = round->AddChild(std::to_string(i + 1));
            // Hints are stored in the local space of "MapRoot", while the piece hangs under the
            // round, so the position goes through world space. It must be set before the cells are
            // compared with the obstacles.
            piece->SetWorldPosition(
                Vec3{mapRoot->LocalToWorld(hints[i].XY()).x, mapRoot->LocalToWorld(hints[i].XY()).y, 0});
            const auto cells = ZRKLevelModel::ParseVectorList(TextOf(row, "HexaPos"), 2);
            for (size_t j = 0; j < cells.size(); ++j) {
                Node* cell = EditorCell::Create(piece, std::to_string(j));
                cell->localPosition = cells[j];
                cell->AddComponent<ZRKHexaRecorder>()->mType = 1;
                cell->Find("Label")->SetActive(true);
                // The piece's look first: an obstacle's mark keeps it to come back to.
                auto* bg = cell->Find("Bg")->GetComponent<platform::Sprite>();
                bg->spriteName = "HexaMap_2";
                bg->color = ZRKLevelGenerator::PieceColor(static_cast<int>(i));
                cell->Find("Label")->GetComponent<platform::Label>()->text = std::to_string(i);
                // The cell's place is the sum of two positions read from text, so it is matched
                // within one unit on each axis instead of exactly. An obstacle at x 120 matches a
                // cell at 120.6 but not one at 121.5.
                platform::Vec2 at = round->WorldToLocal(cell->WorldPosition().XY());
                auto obstacle = std::find_if(obstacles.begin(), obstacles.end(), [&](const Obstacle& o) {
                    return std::abs(o.pos.x - at.x) <= 1 && std::abs(o.pos.y - at.y) <= 1;
                });
                if (obstacle == obstacles.end()) continue;
                ObstacleMark mark = ObstacleMark::Of(cell);
                mark.adjPieceIdxs = obstacle->adjPieceIdxs;
                mark.adjPiece = obstacle->adjPiece;
                mark.isOk = "yes";
                mark.Apply(cell, obstacle->type, obstacle->adjPiece);
                // The candidates start with the marked cell's own piece; on the others the
                // cell is the shared copy, under it, as marking made it.
                if (EditorText::Split(obstacle->adjPieceIdxs, '|')[0] != std::to_string(i)) {
                    // With the candidates "1|3", the cell in piece 1 keeps its name, while the one
                    // in piece 3, if it is the fifth there (j = 4), becomes "Obstacle5" and its
                    // collider drops one depth.
                    cell->SetName("Obstacle" + std::to_string(j + 1));
                    if (auto* w = cell->Find("Collider")->GetComponent<platform::Widget>()) w->depth -= 1;
                }
            }
        }
        SetLayerDeep(round, ROUND_LAYER);
        AddRoundClick(round);

        Node* layout = Child("Layout");
        // The first round loaded may find no tray root. It is then made with the position and
        // scale of "RoundRoot", and later rounds share it.
        if (!layout) {
            layout = GetNode()->AddChild("Layout");
            layout->localPosition = roundRoot->localPosition;
            layout->localScale = roundRoot->localScale;
        }
        // Copied once the obstacles are marked and before any interference piece is added, so
        // child i of the tray is still row i of "RoundCfg".
        tray = SceneCopy::Copy(round, layout);
        for (size_t i = 0; i < pieces.size(); ++i) {
            Node* piece = tray->Child(i);
            piece->localPosition = ZRKLevelModel::ParseVector(TextOf(pieces[i], "PiecePos"), 2);
            piece->localScale = ZRKLevelModel::ParseVector(TextOf(pieces[i], "PieceScale"), 3);
            ZRKLevelGenerator::MakeTrayPiece(piece);
        }
        // This table is optional. Its pieces are added to the tray copy alone and numbered on from
        // the normal ones: after five pieces the first is named "6".
        if (auto it = doc.find("InterfrenceCfg"); it != doc.end()) {
            ZRKTools::Assert(it->is_array(), "\"InterfrenceCfg\" is not a table");
            for (const nlohmann::json& row : *it)
                AddInterfrencePiece(TextOf(row, "PiecePos"), TextOf(row, "PieceScale"), TextOf(row, "HexaPos"),
                                    std::to_string(tray->ChildCount() + 1), tray);
        }
        return true;
    } catch (const std::exception& e) {
        // Nothing of a bad file stays in the editor.
        if (tray) tray->Parent()->DestroyChildNow(tray);
        if (round) roundRoot->DestroyChildNow(round);
        ZRKTools::LogError("{0}: {1}", roundFile, e.what());
        return false;
    }
}

// ---- batch generation ----

void ZRKUILevelEditor::OnBatchStartBtnClick() {
    LevelGenParam param;
    if (!ReadGenParam("BatchCfgNode", param)) return;
    const std::string dir = Field("BatchCfgNode/MapDir/Input");
    if (dir.empty()) {
        ZRKTools::LogError("参数错误");
        return;
    }
    StartTask(CoStartBatch(param, Generator().ExportRootPath(), dir));
}

// Works through the subfolders of the source, each a board with its "map.json", and writes the
// rounds generated for it to "Level/<name>". A board that can't be loaded or gets no round is
// skipped, and the batch goes on.
platform::Task ZRKUILevelEditor::CoStartBatch(LevelGenParam param, std::string settingRootPath, std::string dirName) {
    Toggle("BatchCfgNode", false);
    Tips("生成中......");
    const fs::path source = settingRootPath + dirName;
    if (!fs::is_directory(source)) {
        Tips(source.string() + "目录不存在");
        co_return;
    }
    for (const fs::path& folder : Listed(source, true)) {
        const std::string name = folder.filename().string();
        Tips("正在处理 ：" + name);
        RecoverManualNode();
        ClearBoard();
        // Skipped boards reach no other wait, so without this one several could pass within a
        // single frame and their status text would never be seen.
        co_await platform::NextFrame();
        if (!LoadMap((folder / "map.json").string())) continue;
        // Tested before the output folder is cleared, so a board that gets no round this time
        // keeps what an earlier batch wrote for it.
        if (Generator().GenerateRound(GetNode(), param, false) == 0) continue;
        const fs::path out = fs::path(settingRootPath) / "Level" / name;
        std::error_code ec;
        fs::remove_all(out, ec);
        fs::create_directories(out / "Round", ec);
        fs::copy_file(folder / "map.json", out / "map.json", ec);
        if (ec) {
            ZRKTools::LogError("文件写入异常：" + out.string() + ": " + ec.message());
            continue;
        }
        // The batch lays out on a fixed 6 by 18 area, whereas the hand-made rounds use the
        // generator's mSelectAreaRow and mSelectAreaCol.
        Generator().LayoutSelectArea(6, 18);
        Node* layout = Child("Layout");
        Node* rounds = Child("RoundRoot");
        ZRKTools::Assert(layout->ChildCount() == rounds->ChildCount(), "Layout and RoundRoot hold different rounds");
        // Everything is hidden first so that the loop below can show one round at a time.
        for (Node* side : {layout, rounds})
            for (size_t i = 0; i < side->ChildCount(); ++i) side->Child(i)->SetActive(false);
        int number = 0;
        for (size_t i = 0; i < layout->ChildCount(); ++i) {
            Node* tray = layout->Child(i);
            // A tray named "fail" is not exported and uses up no number: with the trays "a",
            // "fail", "b", the exports are numbered 1 and 2.
            if (tray->Name() == "fail") continue;
            Generator().ExportRoundByName((out / "Round").string(), tray->Name(), ++number, "");
            // The board side is found by name, not by index, and may be missing.
            Node* board = rounds->Find(tray->Name());
            tray->SetActive(true);
            if (board) board->SetActive(true);
            co_await platform::WaitFrames(2);
            tray->SetActive(false);
            if (board) board->SetActive(false);
        }
    }
    Tips("生成结束......");
}

// ---- adjust panel ----

void ZRKUILevelEditor::OnAdjustLoadBtnClick() {
    const std::string input = Field("AdjustCfgNode/CfgDir/Input");
    if (input.empty()) {
        Tips("请输入配置文件夹");
        return;
    }
    const std::string folder = Generator().ExportRootPath() + input;
    if (!fs::is_directory(folder)) {
        Tips(folder + "目录不存在");
        return;
    }
    // The checks come before anything is cleared, so a mistyped folder leaves the current board in
    // place.
    if (!fs::exists(folder + "/map.json")) {
        Tips(folder + "/map.json" + "不存在");
        return;
    }
    // The loaded folder becomes the export folder, so OnAdjustExportBtnClick replaces the "Round"
    // these files came from.
    mExportMapName = folder;
    RecoverManualNode();
    ClearBoard();
    if (!LoadMap(folder + "/map.json")) return;
    // Results are ignored on purpose of the loop: LoadRound logs a bad file and removes its
    // remains, and the other rounds still load.
    for (const fs::path& file : Listed(fs::path(folder) / "Round", false)) LoadRound(file.string());
    Node* rounds = Child("RoundRoot");
    Node* layout = Child("Layout");
    for (size_t i = 0; i < rounds->ChildCount(); ++i) {
        rounds->Child(i)->SetActive(false);
        // The tray root may be missing when no round was loaded. Otherwise child i on both sides
        // is the same round, as LoadRound adds to both or to neither.
        if (layout && i < layout->ChildCount()) layout->Child(i)->SetActive(false);
        AddRoundBtn(rounds->Child(i)->Name());
    }
}

// Shares the ordinary round export, including its test for an empty folder name, and adds just the
// closing of its own dialog.
void ZRKUILevelEditor::OnAdjustExportBtnClick() {
    Toggle("AdjustCfgNode", false);
    OnExportRoundBtnClick();
}

// ---- level pack ----

void ZRKUILevelEditor::OnExportConfigBtnClick() {
    const std::string input = Field("HandleConfigNode/CfgDir/Input");
    if (input.empty()) {
        State("请输入配置文件夹");
        return;
    }
    const std::string source = Generator().ExportRootPath() + input;
    if (!fs::is_directory(source)) {
        State(source + "文件夹不存在");
        return;
    }
    // The time stamp gives each pack a folder of its own, and the check below refuses one that
    // exists instead of mixing two packs.
    const std::string output = Generator().ExportRootPath() + "Output" + EditorTime::Stamp();
    ZRKTools::Assert(!fs::exists(output), "{0} exists already", output);
    ToolRandom random;
    std::string error;
    // Build reports its failure through the return value, with the reason in `error`.
    if (!LevelPack::Build(source, output, random, error)) ZRKTools::LogError(error);
}
