#include <benchmark/benchmark.h>

#include "bench/LevelInstall.h"
#include "bench/PieceDrag.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "puzzle/ZRKDragDropItem.h"
#include "puzzle/ZRKUILevel.h"

namespace {

// Building and showing a level in place: board cells, obstacles, every piece with its crops,
// tray outlines and hint ghosts.
void BM_ShowLevel(benchmark::State& state) {
    LevelInstall install;
    auto& engine = platform::Engine::Get();
    for (auto _ : state) {
        install.mLevel->NextLevel(install.mLevelId);
        state.PauseTiming();
        engine.Step(1.f / 60);  // the old level's objects go at the end of a frame
        state.ResumeTiming();
    }
    const ZRKUILevel::View view = install.mLevel->GetView();
    state.counters["cells"] = static_cast<double>(view.board.Cells().size());
    state.counters["hexagons"] = static_cast<double>(view.pieceHexagons.size());
}
BENCHMARK(BM_ShowLevel)->Unit(benchmark::kMillisecond);

// One frame's fit check of the largest piece held over the board, alternating between where
// it fits and half a cell off.
void BM_FitCheck(benchmark::State& state) {
    LevelInstall install;
    ZRKUILevel* level = install.mLevel;
    const ZRKUILevel::View view = level->GetView();
    const ZRKPieceInfo& largest = install.LargestPiece();
    ZRKDragDropItem* drag = level->GetDragItem(largest.Id);
    platform::Node* move = drag->GetNode();
    move->SetParent(view.mapRoot, false);
    move->ResetTransform();
    bool fits = false;
    int64_t n = 0;
    for (auto _ : state) {
        move->localPosition = largest.HintPos + platform::Vec3{(n++ % 2) * 35.f, 0, 0};
        drag->OnCheck();
        fits |= drag->mIsMatch;
    }
    state.counters["hexagons"] = static_cast<double>(largest.HexaList.size());
    state.counters["cells"] = static_cast<double>(view.board.Cells().size());
    state.counters["fits"] = fits;
}
BENCHMARK(BM_FitCheck)->Unit(benchmark::kMicrosecond);

// A whole headless frame while the largest piece is dragged across the board.
void BM_DragFrame(benchmark::State& state) {
    LevelInstall install;
    auto& engine = platform::Engine::Get();
    PieceDrag drag(install);
    for (auto _ : state) {
        drag.Move();
        engine.Step(1.f / 60);
    }
    drag.Report(state);
    state.counters["behaviours"] = static_cast<double>(engine.ActiveBehaviourCount());
}
BENCHMARK(BM_DragFrame)->Unit(benchmark::kMicrosecond);

// The level screen's own record of a solved board: one transaction with the day's count, the
// finish and its flower, the level report, the harvested crops.
void BM_LevelFinishTransaction(benchmark::State& state) {
    LevelInstall install;
    for (auto _ : state) install.mLevel->RecordFinish(false);
}
BENCHMARK(BM_LevelFinishTransaction)->Unit(benchmark::kMicrosecond);

}  // namespace
