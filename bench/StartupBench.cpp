#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "bench/BenchInstall.h"
#include "platform/Log.h"
#include "tests/support/engine/EngineFixture.h"

namespace fs = std::filesystem;

// In-process start-up, from the scene's entry to StartGame, headless. Arg 0: a new install
// (both databases created); arg 1: a returning player (the files exist).
static void BM_StartUpToStartGame(benchmark::State& state) {
    const bool returning = state.range(0) == 1;
    platform::Log::SetQuiet(true);
    BenchInstall install;
    for (auto _ : state) {
        state.PauseTiming();
        install.Reset(returning);
        install.UseShippedGame();
        state.ResumeTiming();
        state.counters["frames"] = install.StartGame(600);
    }
}
BENCHMARK(BM_StartUpToStartGame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The real program: process start to exit after start-up (30 frames), with the peak memory
// it reports itself (a forked child's own count would include this benchmark's pages).
// Arg 0: a new install each time; arg 1: a returning player.
static void BM_ProcessStartHeadless(benchmark::State& state) {
    BenchInstall install;
    const fs::path& dir = install.Dir();
    const fs::path log = dir.parent_path() / (dir.filename().string() + ".log");
    double peakMb = 0;
    for (auto _ : state) {
        if (state.range(0) == 0) fs::remove_all(dir);
        pid_t pid = fork();
        if (pid == 0) {
            std::string exe = BinDir() + "/cropfit";
            if (!std::freopen(log.c_str(), "w", stderr)) _exit(126);
            execl(exe.c_str(), exe.c_str(), "--headless", "--frames", "30", "--data-dir", dir.c_str(), nullptr);
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("cropfit failed");
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);)
            if (auto at = line.find("peak memory: "); at != std::string::npos)
                peakMb = std::max(peakMb, std::stod(line.substr(at + 13)));
    }
    fs::remove(log);
    state.counters["peak_rss_MB"] = peakMb;
}
BENCHMARK(BM_ProcessStartHeadless)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);
