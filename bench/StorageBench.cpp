#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/BenchInstall.h"
#include "storage/ZRKDefSyncData.h"

namespace {

// A played install: the store holds a few hundred keys, as after some chapters.
class PlayedInstall {
public:
    PlayedInstall() {
        for (int i = 0; i < 300; ++i) ZRKDefSyncData::shared().setIntDataByKey("quest_received" + std::to_string(i), i);
    }

private:
    BenchInstall mInstall;
};

double Percentile(std::vector<double>& samples, double p) {
    const size_t at = std::min(samples.size() - 1, static_cast<size_t>(p * samples.size()));
    std::nth_element(samples.begin(), samples.begin() + at, samples.end());
    return samples[at];
}

// One player-data write: memory, the main file and the backup file, each committed.
void BM_PlayerDataWriteThrough(benchmark::State& state) {
    PlayedInstall install;
    ZRKDefSyncData& store = ZRKDefSyncData::shared();
    std::vector<double> micros;
    int value = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        store.setIntDataByKey("PlayerDiamond", ++value);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["p50_us"] = Percentile(micros, 0.50);
    state.counters["p99_us"] = Percentile(micros, 0.99);
}
BENCHMARK(BM_PlayerDataWriteThrough)->Unit(benchmark::kMicrosecond);

// A level finish or a new day: a hundred keys in one transaction on both files.
void BM_HundredWritesInOneTransaction(benchmark::State& state) {
    PlayedInstall install;
    ZRKDefSyncData& store = ZRKDefSyncData::shared();
    int round = 0;
    for (auto _ : state) {
        ++round;
        store.begin();
        for (int i = 0; i < 100; ++i) store.setIntDataByKey("level_state" + std::to_string(i), round);
        store.commit();
    }
}
BENCHMARK(BM_HundredWritesInOneTransaction)->Unit(benchmark::kMicrosecond);

}  // namespace
