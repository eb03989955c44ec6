#pragma once
#include <compare>

// A cell of the hexagon lattice: column q and height h in half rows, so neighbours differ by
// (0, ±2) in a column and by (±1, ±1) across columns.
struct LatticePoint {
    int q = 0, h = 0;

    LatticePoint operator+(LatticePoint o) const { return {q + o.q, h + o.h}; }
    LatticePoint operator-(LatticePoint o) const { return {q - o.q, h - o.h}; }
    auto operator<=>(const LatticePoint&) const = default;
};
