#pragma once
#include <string>

#include "bench/BenchInstall.h"

class ZRKUILevel;
struct ZRKPieceInfo;

// The shipped game, headless, started in a temp install, with the level screen open on the
// shipped level that has the most cells and piece hexagons, and nothing over it.
class LevelInstall {
public:
    LevelInstall();

    // The normal piece with the most hexagons.
    const ZRKPieceInfo& LargestPiece() const;

    std::string mLevelId;
    ZRKUILevel* mLevel = nullptr;

private:
    static std::string LargestLevel();
    BenchInstall mInstall;
};
