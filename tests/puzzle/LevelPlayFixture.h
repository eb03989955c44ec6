#pragma once
#include <string>
#include <vector>

#include "platform/Math.h"
#include "puzzle/HexagonType.h"
#include "tests/puzzle/ProgressFixture.h"

class ZRKUILevel;

// A level described on the hexagon frame: cells by column and row, pieces as the cells they
// cover when solved (interference pieces: the cells they would cover), obstacles by cell.
struct TestLevel {
    struct Cell {
        int col = 0, row = 0;
        HexagonType type = HexagonType::eNormal;
    };
    std::string id;
    int maxCol = 7, maxRow = 7;
    std::vector<Cell> cells;
    std::vector<std::vector<int>> pieces;         // normal pieces: indexes into cells
    std::vector<std::vector<Cell>> interference;  // extra pieces: frame cells of their shape
    std::vector<std::pair<int, HexagonType>> obstacles;

    // The seven cells of a flower around column 3, row 3, then its ring of twelve when `rings` is 2.
    static std::vector<Cell> Flower(int rings = 1);
};

// The real game headless with a catalogue of test levels, played through pointer events.
class LevelPlayFixture : public ProgressFixture {
protected:
    void SetUp() override;
    // Writes the catalogue (one chapter of these levels; crops 1..10) and their documents.
    void WriteLevels(const std::vector<TestLevel>& levels);
    // Starts the game, loads the catalogue and the wallet, opens the level and waits for its tray;
    // closes an explanation board that opens with it.
    ZRKUILevel* OpenLevel(const std::string& levelId);

    // A drag or a tap, then the time a piece takes to spring home or flash on landing.
    void Drag(platform::Vec2 from, platform::Vec2 to, int frames = 12);
    void Tap(platform::Vec2 at);
    // World position of piece `pieceId`'s first hexagon (a point on the piece).
    platform::Vec2 PieceGrip(int pieceId) const;
    // Where the pointer goes so that a held piece's origin lands on board-local `boardPos`.
    platform::Vec2 PointerFor(int pieceId, platform::Vec3 boardPos) const;
    // Drags piece `pieceId` so that its origin lands on board-local `boardPos`.
    void DragPieceTo(int pieceId, platform::Vec3 boardPos);
    void DragPieceHome(int pieceId);

    ZRKUILevel* mLevel = nullptr;
};
