#pragma once
#include <cstdint>

// The kind of a board cell; stored as a 32-bit integer in every file.
enum class HexagonType : int32_t {
    eNone = 0,
    eNormal = 1,     // covered once
    eFixed = 2,      // shown, never covered
    eFill2 = 3,      // covered twice
    eBlackHole = 4,  // swallows whatever lies on it
};
