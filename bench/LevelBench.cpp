#include <benchmark/benchmark.h>

#include "bench/BenchInstall.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "puzzle/ZRKDragDropItem.h"
#include "puzzle/ZRKLevelModel.h"
#include "puzzle/ZRKUILevel.h"
#include "ui/ZRKUIManager.h"

namespace {

// The shipped game, headless, started in a temp install, with the level screen open on the
// shipped level that has the most cells and piece hexagons.
class LevelInstall {
public:
    LevelInstall() {
        platform::Log::SetQuiet(true);
        mInstall.UseShippedGame();
        mInstall.StartGame(1200);
        mLevelId = LargestLevel();
        ZRKUIManager::Inst().OpenUI("Level", {mLevelId});
        for (int i = 0; i < 1200 && !ZRKUIManager::Inst().IsOpen("Level"); ++i) platform::Engine::Get().Step(1.f / 60);
        mLevel = dynamic_cast<ZRKUILevel*>(ZRKUIManager::Inst().GetUI("Level"));
        for (int i = 0; i < 60; ++i) platform::Engine::Get().Step(1.f / 60);  // the tray slides in
    }

    std::string mLevelId;
    ZRKUILevel* mLevel = nullptr;

private:
    static std::string LargestLevel() {
        auto& model = ZRKLevelModel::Inst();
        std::string best;
        size_t bestSize = 0;
        for (const std::string& id : model.GetAllLevelId()) {
            int rows = 0, cols = 0;
            size_t size = model.LoadMapSetting(id + "_map", rows, cols).size();
            std::vector<ObstacleData> obstacles;
            for (auto& [type, pieces] : model.LoadRoundSetting(id, obstacles))
                for (auto& p : pieces) size += p.HexaList.size();
            if (size > bestSize) best = id, bestSize = size;
        }
        return best;
    }
    BenchInstall mInstall;
};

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
    const ZRKPieceInfo* largest = nullptr;
    for (auto& [id, info] : view.pieces)
        if (!largest || info->HexaList.size() > largest->HexaList.size()) largest = info;
    ZRKDragDropItem* drag = level->GetDragItem(largest->Id);
    platform::Node* move = drag->GetNode();
    move->SetParent(view.mapRoot, false);
    move->ResetTransform();
    platform::Vec3 at = largest->PieceType == PiecesType::eNormal ? largest->HintPos : platform::Vec3{};
    bool fits = false;
    int64_t n = 0;
    for (auto _ : state) {
        move->localPosition = at + platform::Vec3{(n++ % 2) * 35.f, 0, 0};
        drag->OnCheck();
        fits |= drag->mIsMatch;
    }
    state.counters["hexagons"] = static_cast<double>(largest->HexaList.size());
    state.counters["cells"] = static_cast<double>(view.board.Cells().size());
    state.counters["fits"] = fits;
}
BENCHMARK(BM_FitCheck)->Unit(benchmark::kMicrosecond);

// A whole headless frame while the largest tray piece is dragged across the board.
void BM_DragFrame(benchmark::State& state) {
    LevelInstall install;
    auto& engine = platform::Engine::Get();
    ZRKUILevel* level = install.mLevel;
    int id = level->GetView().normalPieces.front().Id;
    platform::Node* move = level->GetDragItem(id)->GetNode();
    platform::Vec2 start = move->Child(0)->WorldPosition().XY();
    engine.Input().Queue({platform::PointerEvent::Type::Press, start});
    engine.Step(1.f / 60);
    int64_t n = 0;
    for (auto _ : state) {
        float k = static_cast<float>(n++ % 120) / 120.f;
        engine.Input().Queue({platform::PointerEvent::Type::Move, start + platform::Vec2{0, 700 * k}});
        engine.Step(1.f / 60);
    }
    engine.Input().Queue({platform::PointerEvent::Type::Release, start});
    engine.Step(1.f / 60);
}
BENCHMARK(BM_DragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
