#pragma once
#include "tools/solver/CoverProblem.h"

// How hard a round is for a person, from what the exact search meets on the way and from what
// the player sees: see levels/README.md, "Difficulty rating", for the formula and its weights.
struct RoundRating {
    static constexpr long SOLUTION_CAP = 1000;

    int cells = 0;             // cells to cover (fill-twice ones count once)
    int pieces = 0;            // normal and interference
    int interference = 0;      // interference pieces
    int fill2 = 0, holes = 0;  // fill-twice cells and black holes
    double meanSize = 0;       // cells per piece
    long solutions = 0;        // up to SOLUTION_CAP
    long nodes = 0;            // search steps to count them
    double spreadBits = 0;     // log2 of the places each piece fits on the empty board, summed
    double guessBits = 0;      // log2 of the placements open at each step to the first solution, summed
    double rating = 0;

    // The weights, calibrated on the shipped catalogue (README).
    static constexpr double GUESS_WEIGHT = 2, SPECIAL_WEIGHT = 6, INTERFERENCE_WEIGHT = 8, SOLUTION_WEIGHT = 4;

    static RoundRating Of(const CoverProblem& problem);
};
