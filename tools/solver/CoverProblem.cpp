/*
 * Turns a level's positions into a cover problem on the lattice and defines how many covers each
 * cell type needs and takes. FromLevel reads the board, lets obstacles replace cell types by cell
 * name, checks the size and then adds the pieces. The obstacles must come before the size check
 * because they change which cells can be covered. BruteForceCover and CoverSolver both take their
 * cover rules from Need and Capacity.
 */
#include "tools/solver/CoverProblem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "puzzle/HexGeometry.h"
#include "tools/solver/CellSet.h"

namespace {

// The lattice point of `p` seen from `origin`, or nothing when p is off the lattice (beyond
// the game's tolerance for equal positions).
std::optional<LatticePoint> ToLattice(platform::Vec3 p, platform::Vec3 origin) {
    const float dx = p.x - origin.x, dy = p.y - origin.y;
    const int q = static_cast<int>(std::lround(dx / HexGeometry::COLUMN_PITCH));
    const int h = static_cast<int>(std::lround(dy / HexGeometry::HALF_ROW));
    // Columns are offset by half a row, so q and h are both even or both odd: (1, 1) is a cell,
    // (1, 0) lies between cells.
    if ((q + h) % 2 != 0) return std::nullopt;
    // Rounding finds a nearest point for any position, so the leftover on each axis decides
    // whether it really lies there.
    if (std::fabs(dx - static_cast<float>(q) * HexGeometry::COLUMN_PITCH) > HexGeometry::EQUAL_TOLERANCE ||
        std::fabs(dy - static_cast<float>(h) * HexGeometry::HALF_ROW) > HexGeometry::EQUAL_TOLERANCE)
        return std::nullopt;
    return LatticePoint{q, h};
}

// The type may hold a number outside the enumeration, so it is checked before Need and Capacity
// use it.
bool KnownType(HexagonType t) { return t >= HexagonType::eNone && t <= HexagonType::eBlackHole; }

}  // namespace

int CoverProblem::Need(HexagonType type) {
    return type == HexagonType::eNormal ? 1 : type == HexagonType::eFill2 ? 2 : 0;
}

int CoverProblem::Capacity(HexagonType type) {
    switch (type) {
    // An eNone cell takes one cover but needs none, so it may stay open in a solution.
    case HexagonType::eNone:
    case HexagonType::eNormal:
        return 1;
    case HexagonType::eFill2:
        return 2;
    case HexagonType::eBlackHole:
        return -1;
    default:
        // Zero means that no piece may lie on the cell at all.
        return 0;
    }
}

bool CoverProblem::FromLevel(const std::vector<ZRKHexaInfo>& board, const std::vector<ObstacleData>& obstacles,
                             const std::map<PiecesType, std::vector<ZRKPieceInfo>>& pieces, CoverProblem& out,
                             std::string& error) {
    out = {};
    // The comma sets `error` first and then returns false; the other failures here do the same.
    if (board.empty()) return error = "the board has no cells", false;
    std::set<LatticePoint> seen;
    int coverable = 0;
    for (const ZRKHexaInfo& c : board) {
        // The first board cell is the origin, so lattice points are relative to it.
        auto at = ToLattice(c.Position, board.front().Position);
        if (!at) return error = fmt::format("board cell {} lies off the hexagon lattice", c.Name), false;
        if (!seen.insert(*at).second) return error = fmt::format("board cell {} lies on another cell", c.Name), false;
        if (!KnownType(c.HexaType))
            return error = fmt::format("board cell {} has the unknown type {}", c.Name, static_cast<int>(c.HexaType)),
                   false;
        out.cells.push_back({c.Name, *at, c.HexaType});
    }
    for (const ObstacleData& o : obstacles) {
        auto it =
            std::find_if(out.cells.begin(), out.cells.end(), [&](const Cell& c) { return c.name == o.MapHexaName; });
        if (it == out.cells.end()) return error = "an obstacle names the missing cell " + o.MapHexaName, false;
        if (!KnownType(o.HexaType))
            return error = fmt::format("the obstacle on {} has the unknown type {}", o.MapHexaName,
                                       static_cast<int>(o.HexaType)),
                   false;
        it->type = o.HexaType;
    }
    // Black holes (-1) and blocked cells (0) are left out, as CoverSolver gives them no bit. A
    // board of more than 128 cells can therefore still pass.
    for (const Cell& c : out.cells) coverable += Capacity(c.type) > 0 ? 1 : 0;
    if (coverable > CellSet::CAPACITY)
        return error = fmt::format("the board has {} cells to cover, the solver takes {} at most", coverable,
                                   CellSet::CAPACITY),
               false;
    // The fixed order puts normal pieces first; a type without a list is skipped.
    for (PiecesType type : {PiecesType::eNormal, PiecesType::eInterfrence}) {
        auto list = pieces.find(type);
        if (list == pieces.end()) continue;
        for (const ZRKPieceInfo& p : list->second) {
            Piece piece{p.Id, type, {}};
            for (const ZRKHexaInfo& h : p.HexaList) {
                // Relative to the piece's first hexagon, which becomes (0, 0). A piece without
                // hexagons never gets here and is kept with no cells.
                auto at = ToLattice(h.Position, p.HexaList.front().Position);
                if (!at) return error = fmt::format("a hexagon of piece {} lies off the lattice", p.Id), false;
                if (std::find(piece.cells.begin(), piece.cells.end(), *at) != piece.cells.end())
                    return error = fmt::format("two hexagons of piece {} lie on one another", p.Id), false;
                piece.cells.push_back(*at);
            }
            out.pieces.push_back(std::move(piece));
        }
    }
    return true;
}
