#pragma once
#include <cstdint>
#include <random>

// The tools' random draws. They come from the engine's shared generator unless a Scope on
// this thread installs a stream of its own (parallel batches: one stream per board).
class ToolRandom {
public:
    // Uniform integer in [min, max); min when the range is empty.
    static int Range(int min, int max);

    class Scope {
    public:
        explicit Scope(uint32_t seed);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::mt19937 mStream;
        std::mt19937* mPrevious;
    };
};
