/*
 * Simulates a finger dragging the largest piece by queueing pointer events. The constructor
 * presses, Move shifts the pointer and the destructor releases; the caller steps the engine
 * between moves.
 */
#include "bench/PieceDrag.h"

#include <algorithm>

#include "bench/LevelInstall.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "puzzle/ZRKDragDropItem.h"
#include "puzzle/ZRKUILevel.h"

PieceDrag::PieceDrag(LevelInstall& install) {
    auto& engine = platform::Engine::Get();
    mPiece = install.mLevel->GetDragItem(install.LargestPiece().Id)->GetNode();
    mStart = mPiece->Child(0)->WorldPosition().XY();
    mPieceStart = mPiece->WorldPosition().XY();
    // The press gets a frame of its own, so it is handled before the first Move is queued.
    engine.Input().Queue({platform::PointerEvent::Type::Press, mStart});
    engine.Step(1.f / 60);
}

PieceDrag::~PieceDrag() {
    auto& engine = platform::Engine::Get();
    engine.Input().Queue({platform::PointerEvent::Type::Release, mStart});
    engine.Step(1.f / 60);
}

void PieceDrag::Move() {
    // Runs from 0 to 119/120 and then starts over: frame 60 is 350 units from the start, frame 119
    // about 694, and frame 120 is back at 0.
    float k = static_cast<float>(mFrame++ % 120) / 120.f;
    platform::Engine::Get().Input().Queue({platform::PointerEvent::Type::Move, mStart + platform::Vec2{0, 700 * k}});
}

float PieceDrag::Moved() {
    platform::Vec2 d = mPiece->WorldPosition().XY() - mPieceStart;
    // Takes the larger of the two axes, so a shift of 30 by 400 counts as 400, and keeps the
    // maximum over all calls.
    mMoved = std::max(mMoved, std::max(std::abs(d.x), std::abs(d.y)));
    return mMoved;
}

void PieceDrag::Report(benchmark::State& state) {
    state.counters["moved_px"] = Moved();
    if (mMoved <= 0) state.SkipWithError("the dragged piece did not move (something took the press)");
}
