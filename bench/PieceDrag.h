#pragma once
#include <benchmark/benchmark.h>

#include "platform/Math.h"

class LevelInstall;
namespace platform {
class Node;
}

// Drags the largest piece of the open level through the real pointer path: pressed on one of
// its hexagons, then moved up and down over the board a step each frame.
class PieceDrag {
public:
    explicit PieceDrag(LevelInstall& install);
    ~PieceDrag();  // lets go
    // Queues this frame's pointer move; the caller steps the frame.
    void Move();
    // How far the piece has been seen from where it was picked up, in design units.
    float Moved();
    // Puts how far it moved into the benchmark's counters; a piece that never moved makes the
    // figure meaningless, so the benchmark is failed then.
    void Report(benchmark::State& state);

private:
    platform::Node* mPiece;
    platform::Vec2 mStart, mPieceStart;
    float mMoved = 0;
    int mFrame = 0;
};
