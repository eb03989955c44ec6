#pragma once
#include <cstdint>
#include <optional>
#include <random>

// A stream of the tools' random draws: the engine's shared generator, or a seeded stream of its
// own, so a run repeats and parallel work (one stream per board) does not depend on scheduling.
class ToolRandom {
public:
    ToolRandom() = default;  // the engine's shared generator
    explicit ToolRandom(uint32_t seed) : mStream(std::in_place, seed) {}

    // Uniform integer in [min, max); min when the range is empty.
    int Range(int min, int max);

private:
    std::optional<std::mt19937> mStream;
};
