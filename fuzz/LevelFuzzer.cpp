// A level's board and round documents (plain JSON, as deciphered) read as the level screen
// reads them, and the board built from them. A raised error is the document's failure,
// which the screen catches; anything else (a crash, a sanitizer report) is a fault.
#include <exception>

#include "fuzz/FuzzEnvironment.h"
#include "puzzle/Board.h"
#include "puzzle/ZRKLevelModel.h"
#include "storage/ZRKGameConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnvironment::Prepare();
    ZRKGameConfig document;
    if (!document.initWithString(FuzzEnvironment::Text(data, size))) return 0;
    try {
        int maxRow = 0, maxCol = 0;
        Board board(ZRKLevelModel::ReadMapSetting(document, maxRow, maxCol), maxCol, maxRow);
        std::vector<ObstacleData> obstacles;
        auto pieces = ZRKLevelModel::ReadRoundSetting(document, "1_1", obstacles);
        for (const ObstacleData& obstacle : obstacles) board.ApplyObstacle(obstacle);
        board.ColumnsSpanned();
        board.RowsSpanned();
    } catch (const std::exception&) {
    }
    return 0;
}
