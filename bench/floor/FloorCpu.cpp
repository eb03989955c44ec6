// Floor of the batch row: TASKS pure-CPU tasks of ITERATIONS steps each on JOBS worker
// processes that take the next task from a shared queue, as the batch generator's workers do.
// KIND "chain" makes each step wait for the one before (a core mostly idle, which a busy
// neighbour on a shared core does not slow); "wide" runs eight independent chains, keeping a
// core's units busy as real work does.
// Usage: bench_floor_cpu TASKS JOBS ITERATIONS [chain|wide]
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

uint64_t Step(uint64_t x) { return (x * 6364136223846793005ull + 1442695040888963407ull) ^ (x >> 29); }

uint64_t Chain(uint64_t iterations, uint64_t seed) {
    uint64_t x = seed;
    for (uint64_t i = 0; i < iterations; ++i) x = Step(x);
    return x;
}

uint64_t Wide(uint64_t iterations, uint64_t seed) {
    std::array<uint64_t, 8> x{};
    for (size_t k = 0; k < x.size(); ++k) x[k] = seed + k;
    for (uint64_t i = 0; i < iterations / x.size(); ++i)
        for (uint64_t& v : x) v = Step(v);
    uint64_t all = 0;
    for (uint64_t v : x) all ^= v;
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) return 2;
    const uint32_t tasks = static_cast<uint32_t>(std::atoi(argv[1]));
    const int jobs = std::atoi(argv[2]);
    const uint64_t iterations = std::strtoull(argv[3], nullptr, 10);
    const auto work = argc == 5 && !std::strcmp(argv[4], "wide") ? Wide : Chain;
    int queue[2];
    if (pipe(queue) != 0) return 1;
    std::vector<uint32_t> indices(tasks);
    for (uint32_t i = 0; i < tasks; ++i) indices[i] = i;
    if (write(queue[1], indices.data(), tasks * sizeof(uint32_t)) < 0) return 1;
    close(queue[1]);
    for (int j = 0; j < jobs; ++j)
        if (fork() == 0) {
            uint64_t sink = 0;
            for (uint32_t i; read(queue[0], &i, sizeof i) == sizeof i;) sink += work(iterations, i);
            _exit(sink == 42 ? 3 : 0);
        }
    int status = 0, failed = 0;
    while (wait(&status) > 0) failed |= !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    return failed;
}
