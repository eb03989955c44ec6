#pragma once
#include <string>
#include <vector>

// Boards drawn on the frame lattice by hand: a text mask or a list of "row_col" names.
//
// Mask: one text line per frame row, the top row first; one character per column:
// "o" a normal cell, "x" a fixed cell, "." or a blank no cell.
class BoardMaker {
public:
    struct Cell {
        int row = 0, col = 0, type = 1;
        bool operator==(const Cell&) const = default;
    };

    static bool ParseMask(const std::string& text, int maxRow, int maxCol, std::vector<Cell>& cells,
                          std::string& error);
    // "r_c,r_c,..." (blanks ignored), all of one type.
    static bool ParseNames(const std::string& text, int type, std::vector<Cell>& cells, std::string& error);
    // Writes folder/map.json (and folder/map.png when screenshots are on) for the cells in
    // column order; the folder is created. False with `error` set.
    static bool Make(const std::string& folder, int maxRow, int maxCol, const std::vector<Cell>& cells, bool screenshot,
                     std::string& error);
};
