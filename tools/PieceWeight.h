/*
 * Pairs a number of pieces with the weight it carries.
 */
#pragma once

struct PieceWeight {
    int PieceCount = 0;
    int Weight = 0;
};
