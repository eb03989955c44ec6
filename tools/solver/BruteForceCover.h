#pragma once
#include "tools/solver/CoverProblem.h"

// The plain search that the solver is checked and measured against: every piece in turn
// either stays in the tray or is tried at every board cell, with no precomputation and no
// choice of where to look next; solutions are told apart by the cells each shape lies on.
class BruteForceCover {
public:
    static long Count(const CoverProblem& problem);
};
