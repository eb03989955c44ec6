#pragma once
#include <map>
#include <string>
#include <vector>

#include "puzzle/ObstacleData.h"
#include "puzzle/PiecesType.h"
#include "puzzle/ZRKHexaInfo.h"
#include "puzzle/ZRKPieceInfo.h"
#include "tools/solver/LatticePoint.h"

// A round as a cover puzzle on the lattice, free of scene objects: the board's cells with the
// obstacles applied, and every piece (normal and interference) as the cells it spans.
struct CoverProblem {
    struct Cell {
        std::string name;
        LatticePoint at;
        HexagonType type = HexagonType::eNormal;
    };
    struct Piece {
        int id = 0;  // the level's piece id
        PiecesType type = PiecesType::eNormal;
        std::vector<LatticePoint> cells;  // relative to its first hexagon, in hexagon order
    };

    std::vector<Cell> cells;
    std::vector<Piece> pieces;  // normal pieces first, by id, then interference pieces

    // From a level as the level model reads it. False with `error` when a position is off the
    // lattice, two cells coincide, an obstacle names no cell or the board is too big to solve.
    static bool FromLevel(const std::vector<ZRKHexaInfo>& board, const std::vector<ObstacleData>& obstacles,
                          const std::map<PiecesType, std::vector<ZRKPieceInfo>>& pieces, CoverProblem& out,
                          std::string& error);

    // How many covers a cell of this type takes: exactly `need`, at most `capacity`
    // (-1: any number, a black hole).
    static int Need(HexagonType type);
    static int Capacity(HexagonType type);
};
