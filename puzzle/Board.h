#pragma once
#include <span>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "puzzle/HexagonType.h"
#include "puzzle/ObstacleData.h"
#include "puzzle/ZRKHexaInfo.h"
#include "puzzle/ZRKPieceInfo.h"

// A level's board without its scene: the cells with their type, centre and the pieces lying
// on them; where a piece fits, which piece a hint shows, whether the board is solved. The
// level screen builds it from the board file and drives the cells' nodes from it.
class Board {
public:
    struct Cell {
        std::string name;
        HexagonType type = HexagonType::eNormal;
        platform::Vec3 centre{};  // board coordinates
        int coverCount = 0;       // pieces lying on the cell
    };

    Board() = default;
    // The cells of the board file's records, in their order, on a maxCol × maxRow frame.
    Board(const std::vector<ZRKHexaInfo>& records, int maxCol, int maxRow);

    // The cell the obstacle names takes its type; it must exist. Returns the cell's index.
    int ApplyObstacle(const ObstacleData& obstacle);
    // The first cell of that name, or -1.
    int Find(const std::string& name) const;

    const std::vector<Cell>& Cells() const { return mCells; }
    // Midway between the leftmost and the rightmost centre.
    float CentreX() const { return (mMinX + mMaxX) / 2; }
    // Columns and rows the board spans, both end cells included.
    float ColumnsSpanned() const;
    float RowsSpanned() const;

    // Fill-twice cells and black holes: an obstacle animation plays on them.
    static bool IsObstacle(HexagonType type) { return type == HexagonType::eFill2 || type == HexagonType::eBlackHole; }
    // Normal cells are covered by one piece, fill-twice cells by two, fixed cells always,
    // black holes never. An unknown type fails the assert.
    bool IsCovered(int cell) const;
    // A piece now lies on the cell, or has left it; a count outside the type's range fails
    // the assert and leaves the count as it was.
    void Cover(int cell);
    void UnCover(int cell);
    void ClearCover(int cell);

    // Covers the board needs: one per normal cell, two per fill-twice cell, none elsewhere.
    int Needed() const;
    // Covers lying where they are needed.
    int Covered() const;
    bool IsSolved() const { return Covered() == Needed(); }

    // Whether hexagons centred at `centres` (board coordinates) fit: each on its own free cell
    // within an inner radius, none on a fixed or covered cell. `cells` receives the cells, one
    // per hexagon in order, or nothing when they do not fit.
    bool Fit(std::span<const platform::Vec2> centres, std::vector<int>& cells) const;

    // The piece whose ghost a hint shows: uncovered normal cells from the last to the first,
    // then uncovered fill-twice cells and black holes, each cell asking the pieces not yet
    // `shown` in order for one that covers it at its hint position. -1 when none does.
    int FindHint(const std::vector<ZRKPieceInfo>& pieces, const std::vector<int>& shown) const;

    // The cells' centres ring by ring from the frame's centre, for the end-of-level show.
    std::vector<std::vector<platform::Vec3>> Rings() const;

private:
    std::vector<int> HintCells() const;

    std::vector<Cell> mCells;
    int mMaxCol = 0, mMaxRow = 0;
    float mMinX = 0, mMaxX = 0, mMinY = 0, mMaxY = 0;
};
