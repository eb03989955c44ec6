/*
 * Tracks how many pieces lie on each cell of a puzzle board and derives from that where a piece
 * fits, which piece to hint and whether the board is solved. The constructor fills the cells in
 * record order, and their index is what the other methods take and return. ApplyObstacle should
 * run before any piece is placed, since the type decides how many covers a cell accepts. Fit only
 * proposes cells; the counts change through Cover, UnCover and ClearCover.
 */
#include "puzzle/Board.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/ZRKTools.h"
#include "puzzle/HexGeometry.h"
#include "puzzle/HexGrid.h"

namespace {

constexpr float MATCH_EPSILON = 1e-3f;  // a centre exactly one inner radius away still fits

// How many pieces may lie on a cell of that type.
int MaxCover(HexagonType type) {
    switch (type) {
    case HexagonType::eNone:
    case HexagonType::eNormal:
        return 1;
    case HexagonType::eFixed:
        return 0;
    case HexagonType::eFill2:
        return 2;
    case HexagonType::eBlackHole:
        return INT_MAX;
    }
    ZRKTools::Assert(false);
    return 0;
}

// Differs from MaxCover for eNone and black holes: pieces may lie there, but they do not count
// towards solving.
int Need(HexagonType type) { return type == HexagonType::eNormal ? 1 : type == HexagonType::eFill2 ? 2 : 0; }

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

Board::Board(const std::vector<ZRKHexaInfo>& records, int maxCol, int maxRow) : mMaxCol(maxCol), mMaxRow(maxRow) {
    mCells.reserve(records.size());
    for (const ZRKHexaInfo& info : records) {
        platform::Vec3 centre{info.Position.x, info.Position.y, 0};
        // The first centre seeds all four limits; otherwise the initial 0 would count as a centre
        // and stretch a board running from 100 to 300.
        if (mCells.empty()) mMinX = mMaxX = centre.x, mMinY = mMaxY = centre.y;
        mMinX = std::min(mMinX, centre.x);
        mMaxX = std::max(mMaxX, centre.x);
        mMinY = std::min(mMinY, centre.y);
        mMaxY = std::max(mMaxY, centre.y);
        mCells.push_back({info.Name, info.HexaType, centre, 0});
    }
}

// Replaces only the type, so a second obstacle on the same cell overrides the first.
int Board::ApplyObstacle(const ObstacleData& obstacle) {
    int cell = Find(obstacle.MapHexaName);
    ZRKTools::Assert(cell >= 0);
    mCells[static_cast<size_t>(cell)].type = obstacle.HexaType;
    return cell;
}

int Board::Find(const std::string& name) const {
    auto it = std::find_if(mCells.begin(), mCells.end(), [&](const Cell& c) { return c.name == name; });
    return it == mCells.end() ? -1 : static_cast<int>(it - mCells.begin());
}

// The division counts the gaps between centres, hence the 1: centres four pitches apart span five
// columns.
float Board::ColumnsSpanned() const { return std::fabs(mMaxX - mMinX) / HexGeometry::COLUMN_PITCH + 1; }

float Board::RowsSpanned() const { return std::fabs(mMaxY - mMinY) / HexGeometry::ROW_PITCH + 1; }

bool Board::IsCovered(int cell) const {
    const Cell& c = mCells.at(static_cast<size_t>(cell));
    switch (c.type) {
    case HexagonType::eFixed:
        return true;
    case HexagonType::eBlackHole:
        return false;
    default:
        // Equality is enough because Cover refuses to go past MaxCover. A fill-twice cell with one
        // piece is still uncovered.
        return c.coverCount == MaxCover(c.type);
    }
}

void Board::Cover(int cell) {
    Cell& c = mCells.at(static_cast<size_t>(cell));
    ZRKTools::Assert(c.coverCount < MaxCover(c.type));
    ++c.coverCount;
}

void Board::UnCover(int cell) {
    Cell& c = mCells.at(static_cast<size_t>(cell));
    ZRKTools::Assert(c.coverCount > 0);
    --c.coverCount;
}

void Board::ClearCover(int cell) { mCells.at(static_cast<size_t>(cell)).coverCount = 0; }

int Board::Needed() const {
    int needed = 0;
    for (const Cell& c : mCells) needed += Need(c.type);
    return needed;
}

// Cover caps each counted cell at exactly its need, so a surplus on one cell cannot hide a gap on
// another. Two normal cells and one fill-twice cell need 4, and reach 4 only when all three are
// full.
int Board::Covered() const {
    int covered = 0;
    for (const Cell& c : mCells)
        if (Need(c.type) > 0) covered += c.coverCount;
    return covered;
}

bool Board::Fit(std::span<const platform::Vec2> centres, std::vector<int>& cells) const {
    cells.clear();
    const float reach = HexGeometry::INNER_RADIUS + MATCH_EPSILON;
    for (platform::Vec2 p : centres) {
        int match = -1;
        for (size_t i = 0; i < mCells.size() && match < 0; ++i) {
            platform::Vec2 d = p - mCells[i].centre.XY();
            if (d.x * d.x + d.y * d.y > reach * reach) continue;
            const int cell = static_cast<int>(i);
            // A fixed or full cell in reach ends the search for this hexagon, so the piece does
            // not slip onto a neighbour later in the list.
            if (mCells[i].type == HexagonType::eFixed || IsCovered(cell)) break;
            // A cell already claimed by this piece is passed over and the search goes on, so one
            // piece cannot supply both covers of a fill-twice cell.
            if (!Contains(cells, cell)) match = cell;
        }
        if (match < 0) {
            cells.clear();
            return false;
        }
        cells.push_back(match);
    }
    return true;
}

std::vector<int> Board::HintCells() const {
    std::vector<int> normal, obstacles;
    for (size_t i = 0; i < mCells.size(); ++i) {
        const int cell = static_cast<int>(i);
        if (IsCovered(cell)) continue;
        if (mCells[i].type == HexagonType::eNormal)
            normal.push_back(cell);
        else if (IsObstacle(mCells[i].type))
            obstacles.push_back(cell);
    }
    // Normal cells 0, 2 and 5 with an obstacle at 3 give the order 5, 2, 0, 3.
    std::vector<int> order(normal.rbegin(), normal.rend());
    order.insert(order.end(), obstacles.begin(), obstacles.end());
    return order;
}

int Board::FindHint(const std::vector<ZRKPieceInfo>& pieces, const std::vector<int>& shown) const {
    // Cell order outranks piece order: the first cell that some unshown piece covers decides the
    // hint.
    for (int cell : HintCells()) {
        const platform::Vec3 centre = mCells[static_cast<size_t>(cell)].centre;
        for (const ZRKPieceInfo& piece : pieces) {
            if (Contains(shown, piece.Id)) continue;
            // Subtracting HintPos moves the cell into the piece's own coordinates: a centre at x
            // 30 with HintPos at 20 looks for a hexagon at 10.
            for (const ZRKHexaInfo& hexa : piece.HexaList)
                if (HexGeometry::SameCell(hexa.Position, centre - piece.HintPos)) return piece.Id;
        }
    }
    return -1;
}

std::vector<std::vector<platform::Vec3>> Board::Rings() const {
    std::vector<platform::Vec3> centres;
    std::vector<HexagonType> types;
    // Both lists are filled together, so an index means the same cell in each.
    for (const Cell& c : mCells) {
        centres.push_back(c.centre);
        types.push_back(c.type);
    }
    return HexGrid::FindCyclePoints(mMaxCol, mMaxRow, centres, types);
}
