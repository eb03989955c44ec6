#pragma once
#include <cstdint>

enum class PiecesType : int32_t {
    eNormal = 0,       // belongs on the board, has a hint position
    eInterfrence = 1,  // extra piece outside the solution
};
