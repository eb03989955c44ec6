#pragma once
#include <string>

#include "tools/solver/CoverProblem.h"
#include "tools/solver/CoverSolver.h"

// A solution drawn as text, top row first, odd lattice columns half a line lower or higher as
// on the board: each cell two characters, "AA" under piece A, "AB" a fill-twice cell under A
// and B, "##" fixed, "@A" a black hole under A and "@@" one left open. Pieces take letters by
// their position in the problem (normal pieces first).
class SolutionText {
public:
    static std::string Draw(const CoverProblem& problem, const std::vector<CoverSolver::Placed>& solution);
};
