/*
 * Turns TestLevel descriptions into the JSON documents the game loads, then opens a level and
 * plays it with pointer input. WriteLevels produces a catalogue and, for each level, a map and a
 * round document; MakePiece, Outline and PieceRow shape the piece rows in the latter. OpenLevel
 * stores the open level in mLevel, which the grip, pointer and drag helpers read, so it has to
 * succeed before they are called. A test therefore writes its levels, opens one, and then drags.
 */
#include "tests/puzzle/LevelPlayFixture.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>

#include "features/ZRKGuideManager.h"
#include "platform/Engine.h"
#include "puzzle/HexGeometry.h"
#include "puzzle/ZRKDragDropItem.h"
#include "puzzle/ZRKLevelModel.h"
#include "puzzle/ZRKUILevel.h"
#include "storage/ZRKPlayerData.h"
#include "ui/ZRKUIManager.h"

namespace {

using platform::Vec2;
using platform::Vec3;

std::string VecText(Vec3 v) { return fmt::format("{},{},{}", v.x, v.y, v.z); }

std::string Joined(const std::vector<std::string>& parts, const char* sep) {
    std::string s;
    for (const auto& p : parts) s += (s.empty() ? "" : sep) + p;
    return s;
}

// The outline of a group of hexagons: every hexagon edge that no neighbour shares, chained.
std::vector<Vec2> Outline(const std::vector<Vec3>& centres) {
    // Corners lie on a grid of half radii across and inner radii up.
    constexpr float R = HexGeometry::OUTER_RADIUS;
    auto key = [](Vec2 p) {
        return std::make_pair(std::lround(p.x / (R / 2)), std::lround(p.y / HexGeometry::INNER_RADIUS));
    };
    // All hexagons are walked in the same turning direction, so a corner on the outline starts one
    // outer edge, and the start point is enough to find the next edge.
    std::map<std::pair<long, long>, std::pair<Vec2, Vec2>> edges;  // by start point
    std::map<std::pair<std::pair<long, long>, std::pair<long, long>>, int> count;
    std::vector<std::pair<Vec2, Vec2>> all;
    for (Vec3 c : centres)
        for (int k = 0; k < 6; ++k) {
            float a0 = k * 60.f * 3.14159265f / 180.f, a1 = (k + 1) * 60.f * 3.14159265f / 180.f;
            Vec2 p{c.x + R * std::cos(a0), c.y + R * std::sin(a0)}, q{c.x + R * std::cos(a1), c.y + R * std::sin(a1)};
            all.push_back({p, q});
            ++count[{key(p), key(q)}];
        }
    // Two touching hexagons walk their common edge in opposite directions. Of their 12 edges, the
    // two that reverse each other drop out and 10 form the outline.
    for (auto& [p, q] : all)
        if (!count.contains({key(q), key(p)})) edges[key(p)] = {p, q};
    std::vector<Vec2> path;
    auto it = edges.begin();
    // Follows each edge's end to the edge that starts there, for at most as many steps as there
    // are edges, which ends the walk after one lap. The map's smallest key is the leftmost corner,
    // so a group with a hole gives its outer loop only; the hexagons should form one connected
    // group.
    for (size_t i = 0; i < edges.size() && it != edges.end(); ++i) {
        path.push_back(it->second.first);
        it = edges.find(key(it->second.second));
    }
    return path;
}

struct PieceDoc {
    std::vector<Vec3> hexa;
    Vec3 centre;
};

// Makes the positions relative to the middle of their bounding box, not to their average: x values
// 0, 0 and 90 give a centre of 45, not 30. Adding the centre back gives the board positions, which
// is why WriteLevels can use it as the hint.
PieceDoc MakePiece(std::vector<Vec3> positions) {
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (Vec3 p : positions)
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    Vec3 centre{(minX + maxX) / 2, (minY + maxY) / 2, 0};
    for (Vec3& p : positions) p = p - centre;
    return {positions, centre};
}

// Builds one row of the round document. Vectors are written as numbers joined by commas, and lists
// of them are joined by "|". The outline comes from the relative positions, so it shares the
// piece's origin.
nlohmann::json PieceRow(const PieceDoc& piece, int type, Vec3 trayPos) {
    std::vector<std::string> hexa, outline;
    for (Vec3 p : piece.hexa) hexa.push_back(VecText(p));
    for (Vec2 p : Outline(piece.hexa)) outline.push_back(fmt::format("{},{}", p.x, p.y));
    // The repeated index 0 writes the same scale for x, y and z.
    const std::string scale = fmt::format("{0},{0},{0}", HexGeometry::TRAY_SCALE);
    return {{"PiecesType", type},
            {"PiecePos", VecText(trayPos)},
            {"PieceScale", scale},
            {"ColliderPath", Joined(outline, "|")},
            {"HexaPos", Joined(hexa, "|")}};
}

std::string CellName(const TestLevel::Cell& c) { return std::to_string(c.col) + "_" + std::to_string(c.row); }

}  // namespace

std::vector<TestLevel::Cell> TestLevel::Flower(int rings) {
    // Column 3 is odd: its neighbours in columns 2 and 4 sit at rows r and r + 1.
    std::vector<Cell> cells = {{3, 3}, {3, 4}, {3, 2}, {2, 3}, {2, 4}, {4, 3}, {4, 4}};
    // The centre stays first, then its six neighbours, then the outer twelve; callers pick cells
    // by these indices. Any count above 1 adds just this one ring, so the result has 7 or 19
    // cells.
    if (rings > 1)
        for (Cell c : std::vector<Cell>{
                 {3, 5}, {3, 1}, {2, 5}, {2, 2}, {4, 5}, {4, 2}, {1, 3}, {1, 4}, {1, 2}, {5, 3}, {5, 4}, {5, 2}})
            cells.push_back(c);
    return cells;
}

void LevelPlayFixture::SetUp() {
    ProgressFixture::SetUp();
    // A fixed seed makes random choices repeat from run to run.
    platform::Engine::Get().Seed(7);
}

void LevelPlayFixture::WriteLevels(const std::vector<TestLevel>& levels) {
    nlohmann::json catalogue;
    for (const TestLevel& level : levels)
        catalogue["LevelCfg"].push_back({{"LevelId", level.id}, {"Crop", "1|2|3|4|5|6|7|8|9|10"}});
    // The extra pair of braces makes this an array with one row; the one-row tables below do the
    // same.
    catalogue["ChapterCfg"] = {{{"ChapterId", 1}, {"Name", "Spring"}, {"UnlockCondition", 0}, {"UnlockDiamond", 0}}};
    for (int crop = 1; crop <= 10; ++crop)
        catalogue["CropCfg"].push_back(
            {{"CropId", crop}, {"Offset1", "0,0,0"}, {"Offset2", "0,0,0"}, {"Offset3", "0,0,0"}});
    // With a single row in each of the two test tables, a weighted choice has only one outcome, so
    // levels behave alike in every run.
    catalogue["LevelAniTestCfg"] = {{{"Id", 1}, {"Weight", 1}, {"StartIdx", 1}}};
    catalogue["LevelMapScaleTest"] = {{{"Id", 1}, {"Weight", 1}, {"Scale", 1.0}}};
    WriteDocument("LevelConfig", catalogue.dump());

    for (const TestLevel& level : levels) {
        auto centre = [&](const TestLevel::Cell& c) {
            return HexGeometry::CellCentre(c.col, c.row, level.maxCol, level.maxRow);
        };
        nlohmann::json map;
        for (const auto& c : level.cells)
            map["MapCfg"].push_back(
                {{"Id", CellName(c)}, {"Type", static_cast<int>(c.type)}, {"Position", VecText(centre(c))}});
        map["FrameRootCfg"] = {{{"MaxRow", level.maxRow}, {"MaxCol", level.maxCol}}};
        WriteDocument(level.id + "_map", map.dump());

        nlohmann::json round;
        size_t total = level.pieces.size() + level.interference.size();
        // Places piece k in the tray: one row for up to five pieces, two rows beyond that. With 7
        // pieces, perRow is 4 and the pitch 170, so piece 0 sits at (-255, -570) and piece 4
        // starts the lower row at (-255, -710).
        auto trayPos = [&](size_t k) {
            size_t perRow = total > 5 ? (total + 1) / 2 : total;
            float pitch = 680.f / static_cast<float>(perRow);
            // The tools' tray frame: its middle lies at y -640.
            float y = -640.f + (total > 5 ? (k < perRow ? 70.f : -70.f) : 0.f);
            return Vec3{-340 + pitch * (static_cast<float>(k % perRow) + 0.5f), y, 0};
        };
        std::vector<std::string> hints;
        size_t k = 0;
        for (const auto& piece : level.pieces) {
            std::vector<Vec3> pos;
            for (int i : piece) pos.push_back(centre(level.cells[i]));
            PieceDoc doc = MakePiece(pos);
            // Hint order follows the rows; rows are read before their sort by tray x.
            round["RoundCfg"].push_back(PieceRow(doc, 0, trayPos(k++)));
            hints.push_back(VecText(doc.centre));
        }
        // Extra pieces continue the same tray numbering but add no hint, since they have no place
        // in the solution. Their shapes are given as cells, while the real pieces are given as
        // indices into the level's cells.
        for (const auto& shape : level.interference) {
            std::vector<Vec3> pos;
            for (const auto& c : shape) pos.push_back(centre(c));
            round["InterfrenceCfg"].push_back(PieceRow(MakePiece(pos), 1, trayPos(k++)));
        }
        round["HintPosCfg"] = {{{"HintPos", Joined(hints, "|")}}};
        // One entry is the cell's name, the number of its new type and two empty fields, such as
        // "3_4" followed by the number and two commas. Entries are joined by "?".
        std::vector<std::string> obstacles;
        for (auto [cell, type] : level.obstacles)
            obstacles.push_back(CellName(level.cells[cell]) + "," + std::to_string(static_cast<int>(type)) + ",,");
        round["ObstacleCfg"] = {{{"ObstaclePoints", Joined(obstacles, "?")}}};
        WriteDocument(level.id, round.dump());
    }
}

// Starts the game if the main view is not open yet and loads the level data if the model lacks it.
// Returns nullptr when the game does not start or the level does not open, and then leaves mLevel
// as it was.
ZRKUILevel* LevelPlayFixture::OpenLevel(const std::string& levelId) {
    if (!ZRKUIManager::Inst().IsOpen("MainView") && !StartGame()) return nullptr;
    auto& model = ZRKLevelModel::Inst();
    if (!model.GetLevelData(levelId)) {
        LoadLevels();
        model.AssignABTests();
        // Player data starts up after the levels are loaded and the test variants assigned, so
        // both are in place by then.
        platform::Engine::Get().StartTask(ZRKPlayerData::Inst().OnInit());
    }
    ZRKUIManager::Inst().OpenUI("Level", {levelId});
    if (!RunUntil([] { return ZRKUIManager::Inst().IsOpen("Level"); })) return nullptr;
    mLevel = dynamic_cast<ZRKUILevel*>(ZRKUIManager::Inst().GetUI("Level"));
    Seconds(0.6f);  // the tray slides in
    // An explanation board of fill-twice cells, black holes or extra pieces is read and closed.
    if (ZRKUIManager::Inst().IsOpen("Guide")) {
        ZRKGuideManager::Inst().FinishGuide();
        ZRKUIManager::Inst().CloseUI("Guide");
    }
    return mLevel;
}

// The extra time after the release lets the piece's reaction play out before the test looks at the
// result.
void LevelPlayFixture::Drag(Vec2 from, Vec2 to, int frames) {
    GameFixture::Drag(from, to, frames);
    Seconds(0.2f);
}

void LevelPlayFixture::Tap(Vec2 at) { GameFixture::Tap(at, 13); }  // the release frame and 0.2 s

// Where to press to pick up a piece: the world position of the first child of its node.
Vec2 LevelPlayFixture::PieceGrip(int pieceId) const {
    platform::Node* move = mLevel->GetDragItem(pieceId)->GetNode();
    return move->Child(0)->WorldPosition().XY();
}

Vec2 LevelPlayFixture::PointerFor(int pieceId, Vec3 boardPos) const {
    // A held piece hangs above the finger by 165 units of its tray scale, so the pointer stays
    // that far below where the piece's origin should land.
    float raise = 165.f * mLevel->GetDragItem(pieceId)->mOriginParent->WorldMatrix().ScaleY();
    // The board position is first turned into world units, then lowered. With a tray scale of 0.5
    // the pointer goes 165 * 0.5 = 82.5 units below the target.
    return mLevel->GetView().mapRoot->LocalToWorld(boardPos.XY()) - Vec2{0, raise};
}

// The board position is where the middle of the piece's bounding box should land, as MakePiece
// computes it. For a single hexagon that is the cell's centre.
void LevelPlayFixture::DragPieceTo(int pieceId, Vec3 boardPos) {
    Drag(PieceGrip(pieceId), PointerFor(pieceId, boardPos));
}

void LevelPlayFixture::DragPieceHome(int pieceId) {
    auto* drag = mLevel->GetDragItem(pieceId);
    // The release point is the tray slot itself, without the raise that PointerFor takes off for a
    // board position.
    Drag(PieceGrip(pieceId), drag->mOriginParent->WorldPosition().XY());
}
