/*
 * Checks a level's rounds on plain data and describes the first problem found, with an empty
 * string meaning none. CheckSolution lays the normal pieces at their hint positions and counts how
 * often each board cell is covered. CheckTray tests the pieces of every type against the screen
 * edges and for contact with each other. CheckLevel loads board and round through the level model
 * and runs the solution check first, the tray check only if that passes.
 */
#include "tools/LevelCheck.h"

#include <cmath>

#include "core/ZRKTools.h"
#include "platform/Engine.h"
#include "puzzle/HexGeometry.h"
#include "puzzle/ZRKLevelModel.h"
#include "tools/EditorScene.h"
#include "tools/NumberText.h"

namespace {

// Index of the cell at p, or -1 when p is off the board; positions are matched by
// HexGeometry::SameCell rather than by equality.
int FindCell(const std::vector<ZRKHexaInfo>& cells, platform::Vec3 p) {
    for (size_t i = 0; i < cells.size(); ++i)
        if (HexGeometry::SameCell(cells[i].Position, p)) return static_cast<int>(i);
    return -1;
}

}  // namespace

std::string LevelCheck::CheckSolution(const std::vector<ZRKHexaInfo>& board, const std::vector<ObstacleData>& obstacles,
                                      const Pieces& pieces) {
    // Obstacles retype cells in this copy, so the caller's board keeps its types.
    std::vector<ZRKHexaInfo> cells = board;
    for (const ObstacleData& o : obstacles) {
        auto it =
            std::find_if(cells.begin(), cells.end(), [&](const ZRKHexaInfo& c) { return c.Name == o.MapHexaName; });
        if (it == cells.end()) return "obstacle names the missing cell " + o.MapHexaName;
        if (o.HexaType != HexagonType::eFill2 && o.HexaType != HexagonType::eBlackHole)
            return "obstacle on " + o.MapHexaName + " is neither fill-twice nor a black hole";
        it->HexaType = o.HexaType;
    }
    std::vector<int> covers(cells.size(), 0);
    // Only the normal pieces have to solve the board; other piece types are looked at in CheckTray
    // alone.
    const auto normal = pieces.find(PiecesType::eNormal);
    if (normal == pieces.end() || normal->second.empty()) return "the round has no pieces";
    for (const ZRKPieceInfo& piece : normal->second) {
        if (piece.HexaList.empty()) return "piece " + std::to_string(piece.Id) + " has no hexagons";
        for (const ZRKHexaInfo& h : piece.HexaList) {
            // Hexagon positions are offsets within the piece: a hint at (100, 50) and a hexagon at
            // (10, 0) test the point (110, 50).
            platform::Vec3 at = piece.HintPos + h.Position;
            int c = FindCell(cells, at);
            if (c < 0) return "piece " + std::to_string(piece.Id) + " leaves the board at " + NumberText::Vector(at);
            if (cells[c].HexaType == HexagonType::eFixed)
                return "piece " + std::to_string(piece.Id) + " covers the fixed cell " + cells[c].Name;
            ++covers[c];
        }
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        // The count must match exactly. A fill-twice cell covered once gives "is covered 1 times,
        // needs 2", and a normal cell covered twice fails as well.
        int need = 0;
        switch (cells[i].HexaType) {
        case HexagonType::eNormal:
            need = 1;
            break;
        case HexagonType::eFill2:
            need = 2;
            break;
        case HexagonType::eFixed:
            need = 0;
            break;
        case HexagonType::eBlackHole:
            // A black hole takes any number of covers, including none.
            continue;
        default:
            return "cell " + cells[i].Name + " has an unknown type";
        }
        if (covers[i] != need)
            return "cell " + cells[i].Name + " is covered " + std::to_string(covers[i]) + " times, needs " +
                   std::to_string(need);
    }
    return "";
}

std::string LevelCheck::CheckTray(const Pieces& pieces, platform::Vec3 trayOrigin) {
    struct Cell {
        int piece;
        platform::Vec3 pos;
        float radius;
    };
    std::vector<Cell> all;
    // Runs on across the piece types, so the numbers in the messages are positions in this
    // sequence and not piece ids.
    int index = 0;
    for (const auto& [type, list] : pieces) {
        for (const ZRKPieceInfo& p : list) {
            for (const ZRKHexaInfo& h : p.HexaList)
                all.push_back({index,
                               trayOrigin + p.PiecePos +
                                   platform::Vec3{h.Position.x * p.PieceScale.x, h.Position.y * p.PieceScale.y, 0},
                               p.PieceScale.x * HexGeometry::OUTER_RADIUS});
            ++index;
        }
    }
    const float halfW = platform::DESIGN_WIDTH / 2, halfH = platform::DESIGN_HEIGHT / 2;
    for (size_t i = 0; i < all.size(); ++i) {
        const Cell& a = all[i];
        // Treats the cell as a circle around its centre; the design screen has its origin in the
        // middle.
        if (std::abs(a.pos.x) + a.radius > halfW || std::abs(a.pos.y) + a.radius > halfH)
            return "a tray cell of piece " + std::to_string(a.piece) + " is off screen at " + NumberText::Vector(a.pos);
        for (size_t j = i + 1; j < all.size(); ++j) {
            const Cell& b = all[j];
            if (a.piece == b.piece) continue;
            // Neighbouring cells of two pieces would touch; one more row apart is the minimum.
            float limit = HexGeometry::ROW_PITCH * a.radius / HexGeometry::OUTER_RADIUS * 1.05f;
            // At a piece scale of 0.5 the limit is 0.525 of the row pitch, since the radius
            // carries the scale.
            if (std::hypot(a.pos.x - b.pos.x, a.pos.y - b.pos.y) <= limit)
                return "tray pieces " + std::to_string(a.piece) + " and " + std::to_string(b.piece) + " touch";
        }
    }
    return "";
}

std::string LevelCheck::CheckLevel(const std::string& levelId) {
    auto& model = ZRKLevelModel::Inst();
    int row = 0, col = 0;
    auto cells = model.LoadMapSetting(levelId + "_map", row, col);
    if (cells.empty()) return "level " + levelId + " has no board";
    std::vector<ObstacleData> obstacles;
    auto pieces = model.LoadRoundSetting(levelId, obstacles);
    std::string problem = CheckSolution(cells, obstacles, pieces);
    // The tray origin is the board's height because RoundRoot is placed at the position of
    // MapRoot.
    if (problem.empty()) problem = CheckTray(pieces, {0, EditorScene::MAP_ROOT_Y, 0});
    return problem.empty() ? "" : "level " + levelId + ": " + problem;
}
