// Floor of the batch row: TASKS pure-CPU tasks of ITERATIONS steps each on JOBS worker
// processes that take the next task from a shared queue, as the batch generator's workers do.
// Usage: bench_floor_cpu TASKS JOBS ITERATIONS
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

uint64_t Work(uint64_t iterations, uint64_t seed) {
    uint64_t x = seed;
    for (uint64_t i = 0; i < iterations; ++i) x = (x * 6364136223846793005ull + 1442695040888963407ull) ^ (x >> 29);
    return x;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const uint32_t tasks = static_cast<uint32_t>(std::atoi(argv[1]));
    const int jobs = std::atoi(argv[2]);
    const uint64_t iterations = std::strtoull(argv[3], nullptr, 10);
    int queue[2];
    if (pipe(queue) != 0) return 1;
    std::vector<uint32_t> indices(tasks);
    for (uint32_t i = 0; i < tasks; ++i) indices[i] = i;
    if (write(queue[1], indices.data(), tasks * sizeof(uint32_t)) < 0) return 1;
    close(queue[1]);
    for (int j = 0; j < jobs; ++j)
        if (fork() == 0) {
            uint64_t sink = 0;
            for (uint32_t i; read(queue[0], &i, sizeof i) == sizeof i;) sink += Work(iterations, i);
            _exit(sink == 42 ? 3 : 0);
        }
    int status = 0, failed = 0;
    while (wait(&status) > 0) failed |= !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    return failed;
}
