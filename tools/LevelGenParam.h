/*
 * Carries the settings for one generator run: how many rounds to cut and the weights of piece
 * counts and shape families. The two lookups turn a count or a family into its named field.
 */
#pragma once
#include "tools/PieceFamily.h"

// One request to the round generator.
class LevelGenParam {
public:
    int MaxRound = 0;
    int Piece3Weight = 0, Piece4Weight = 0, Piece5Weight = 0, Piece6Weight = 0, Piece7Weight = 0;
    int Piece8Weight = 0, Piece9Weight = 0, Piece10Weight = 0, Piece11Weight = 0, Piece12Weight = 0;
    int PieceType1Weight = 0, PieceType2Weight = 0, PieceType3Weight = 0, PieceType4Weight = 0, PieceType5Weight = 0;
    int PieceDeviation = 0;  // cells a growable piece may have beyond its base size

    int PieceCountWeight(int pieceCount) const {
        const int* w[] = {&Piece3Weight, &Piece4Weight, &Piece5Weight,  &Piece6Weight,  &Piece7Weight,
                          &Piece8Weight, &Piece9Weight, &Piece10Weight, &Piece11Weight, &Piece12Weight};
        // Counts 3 to 12 map to entries 0 to 9, so 5 reads Piece5Weight at w[2]; other counts
        // weigh 0.
        return pieceCount >= 3 && pieceCount <= 12 ? *w[pieceCount - 3] : 0;
    }
    int PieceTypeWeight(PieceFamily family) const {
        const int* w[] = {&PieceType1Weight, &PieceType2Weight, &PieceType3Weight, &PieceType4Weight,
                          &PieceType5Weight};
        // Relies on the enum order: Single is 0 and reads PieceType1Weight.
        return *w[static_cast<int>(family)];
    }
};
