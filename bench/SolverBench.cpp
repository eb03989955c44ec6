/*
 * Times three jobs on the levels in the source tree's content folder: the cover solver, a plain
 * search, and the rating of the whole folder. The first two share the problem that LargestLevel
 * picks, so their times and solution counts can be set side by side. The rating takes the folder
 * itself and a job count, and its file reading falls inside the timing.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <set>
#include <thread>

#include "platform/Log.h"
#include "tests/support/engine/EngineFixture.h"
#include "tools/solver/BruteForceCover.h"
#include "tools/solver/CatalogueRating.h"
#include "tools/solver/CoverSolver.h"
#include "tools/solver/RoundReader.h"

namespace fs = std::filesystem;

namespace {

// The shipped level with the most cells to cover, then the most pieces, then the first by name.
const CoverProblem& LargestLevel() {
    // Built on the first call and kept. Both callers ask for it before their timing loop, so the
    // folder scan is never measured.
    static const CoverProblem largest = [] {
        // Directory iteration has no set order; the sorted set makes a tie resolve the same way on
        // every machine.
        std::set<std::string> files;
        for (const auto& e : fs::directory_iterator(SourceDir() + "/content")) files.insert(e.path().string());
        CoverProblem best;
        // Minus one cells lets the first readable level win even if it has no cell to cover.
        std::pair<int, size_t> bestSize{-1, 0};
        for (const std::string& file : files) {
            CoverProblem p;
            std::string error;
            if (file.find("_map") != std::string::npos || !RoundReader::Read(file, p, error)) continue;
            int cells = 0;
            for (const auto& c : p.cells) cells += CoverProblem::Need(c.type) > 0 ? 1 : 0;
            // Pairs compare cells first: {20, 6} beats {19, 9} and {20, 5}, while an equal {20, 6}
            // leaves the earlier file in place.
            if (std::pair{cells, p.pieces.size()} > bestSize) best = p, bestSize = {cells, p.pieces.size()};
        }
        return best;
    }();
    return largest;
}

// All solutions of the largest level up to 1,000, placements included.
void BM_SolveLargestLevel(benchmark::State& state) {
    const CoverProblem& p = LargestLevel();
    long solutions = 0;
    // A new solver each iteration, so its construction is timed too.
    for (auto _ : state) solutions = CoverSolver(p).Solve(1000).solutions;
    int cells = 0;
    for (const auto& c : p.cells) cells += CoverProblem::Need(c.type) > 0 ? 1 : 0;
    state.counters["cells"] = cells;
    state.counters["pieces"] = static_cast<double>(p.pieces.size());
    state.counters["solutions"] = static_cast<double>(solutions);
}
BENCHMARK(BM_SolveLargestLevel)->Unit(benchmark::kMicrosecond);

// The plain search on the same level, for the ratio.
void BM_BruteForceLargestLevel(benchmark::State& state) {
    const CoverProblem& p = LargestLevel();
    long solutions = 0;
    for (auto _ : state) solutions = BruteForceCover::Count(p);
    state.counters["solutions"] = static_cast<double>(solutions);
}
// One pass only; mind the units when forming the ratio: 5 ms here against 250 µs above is 20×.
BENCHMARK(BM_BruteForceLargestLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

// Rating the whole shipped catalogue (reading, solving, rating) on 1 and on all cores.
void BM_RateCatalogue(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    std::vector<CatalogueRating::Level> levels;
    std::string error;
    for (auto _ : state)
        if (!CatalogueRating::Rate(SourceDir() + "/content", static_cast<int>(state.range(0)), levels, error))
            state.SkipWithError(error.c_str());
    state.counters["levels"] = static_cast<double>(levels.size());
}
// The floor of 2 keeps the second row distinct from the first on one core, or when the core count
// is unknown and reported as 0. Real time is used because the main thread's CPU time would miss
// work done on other threads.
BENCHMARK(BM_RateCatalogue)
    ->Arg(1)
    ->Arg(static_cast<int>(std::max(2u, std::thread::hardware_concurrency())))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
