#include <benchmark/benchmark.h>

#include <thread>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "puzzle/HexGeometry.h"
#include "tools/EditorScene.h"
#include "tools/RoundBatch.h"
#include "tools/ToolRandom.h"
#include "tools/ZRKLevelGenerator.h"

namespace {

using platform::Vec3;

// A roughly round board of about `cells` cells on the frame lattice.
std::vector<Vec3> Board(int cells) {
    const int rows = cells <= 20 ? 4 : cells <= 40 ? 6 : 8;
    const int cols = (cells + rows - 1) / rows;
    std::vector<Vec3> out;
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows && static_cast<int>(out.size()) < cells; ++r)
            out.push_back(HexGeometry::CellCentre(c, r, cols, rows));
    return out;
}

// Typical makers' weights: about one piece per five cells, all shape families, a little growth.
LevelGenParam Typical(int cells, int maxRound) {
    LevelGenParam p;
    p.MaxRound = maxRound;
    const int pieces = std::max(3, std::min(12, (cells + 2) / 5));
    for (int n = pieces - 1; n <= pieces + 1; ++n)
        if (n >= 3 && n <= 12) *(&p.Piece3Weight + (n - 3)) = n == pieces ? 4 : 1;
    p.PieceType1Weight = 1, p.PieceType2Weight = 2, p.PieceType3Weight = 3, p.PieceType4Weight = 3;
    p.PieceType5Weight = 2;
    // Enough growth for the cells the base shapes (3.2 cells on average) leave over.
    p.PieceDeviation = std::max(2, (cells - 16 * pieces / 5 + pieces - 1) / pieces + 1);
    return p;
}

// Attempts of one cut; counters give rounds per second and the share of attempts that succeed.
void BM_CutAttempts(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    const auto cells = Board(static_cast<int>(state.range(0)));
    const LevelGenParam param = Typical(static_cast<int>(cells.size()), 1);
    ZRKLevelGenerator generator({.random = ToolRandom(1)});
    int64_t ok = 0;
    for (auto _ : state) {
        ZRKLevelGenerator::RoundCut cut;
        ok += generator.TryCut(cells, param, cut) ? 1 : 0;
    }
    state.counters["cells"] = static_cast<double>(cells.size());
    state.counters["rounds/s"] = benchmark::Counter(static_cast<double>(ok), benchmark::Counter::kIsRate);
    state.counters["success"] = static_cast<double>(ok) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CutAttempts)->Arg(20)->Arg(40)->Arg(70)->Unit(benchmark::kMicrosecond);

// Laying out one generated round in the 6 x 18 tray.
void BM_LayoutRound(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    platform::Node root("Bench");
    platform::Node* panel = EditorScene::Create(&root);
    const int n = static_cast<int>(state.range(0));
    const int rows = n <= 20 ? 4 : 6, cols = (n + rows - 1) / rows;
    EditorScene::GenFrameRoot(panel, rows, cols);
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r)
            EditorScene::AddMapHexa(
                panel, panel->Find("MapRoot/FrameRoot/" + std::to_string(c) + "/" + std::to_string(r))->WorldPosition(),
                std::to_string(r) + "_" + std::to_string(c), 1);
    ZRKLevelGenerator generator({.random = ToolRandom(2), .editorRoot = panel});
    generator.GenerateRound(panel, Typical(rows * cols, 1), false);
    for (auto _ : state) generator.LayoutSelectArea(6, 18);
    state.counters["cells"] = rows * cols;
}
BENCHMARK(BM_LayoutRound)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);

// Batch cutting of medium boards, 3 rounds each, at least as many boards as cores, on 1 thread
// and on every core.
void BM_BatchCut(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::vector<Vec3>> boards(std::max<size_t>(16, 2 * cores), Board(30));
    RoundBatch::Options options;
    options.param = Typical(30, 3);
    options.jobs = state.range(0) == 0 ? static_cast<int>(std::thread::hardware_concurrency()) : 1;
    for (auto _ : state) benchmark::DoNotOptimize(RoundBatch::CutBoards(boards, options));
    state.counters["threads"] = options.jobs;
    state.counters["boards"] = static_cast<double>(boards.size());
}
BENCHMARK(BM_BatchCut)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
