#pragma once
#include <array>
#include <bit>
#include <cstdint>

// A set of board cells by index, one bit each: the solver's whole state is a few of these.
struct CellSet {
    static constexpr int CAPACITY = 128;

    std::array<uint64_t, 2> words{};

    void Add(int cell) { words[cell >> 6] |= uint64_t{1} << (cell & 63); }
    bool Has(int cell) const { return (words[cell >> 6] >> (cell & 63)) & 1; }
    bool Empty() const { return (words[0] | words[1]) == 0; }
    int Count() const { return std::popcount(words[0]) + std::popcount(words[1]); }
    bool SubsetOf(const CellSet& o) const { return (words[0] & ~o.words[0]) == 0 && (words[1] & ~o.words[1]) == 0; }
    bool Intersects(const CellSet& o) const { return ((words[0] & o.words[0]) | (words[1] & o.words[1])) != 0; }
    CellSet operator&(const CellSet& o) const { return {{words[0] & o.words[0], words[1] & o.words[1]}}; }
    CellSet operator|(const CellSet& o) const { return {{words[0] | o.words[0], words[1] | o.words[1]}}; }
    CellSet Without(const CellSet& o) const { return {{words[0] & ~o.words[0], words[1] & ~o.words[1]}}; }
    bool operator==(const CellSet&) const = default;

    // Calls f(cell) for each member, lowest first.
    template <typename F>
    void ForEach(F f) const {
        for (int w = 0; w < 2; ++w)
            for (uint64_t bits = words[w]; bits; bits &= bits - 1) f(w * 64 + std::countr_zero(bits));
    }
};
