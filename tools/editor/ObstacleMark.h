#pragma once
#include <string>

namespace platform {
class Node;
}

// The mark of a board-side round cell turned into an obstacle: what the cell looked like
// before, the pieces that may share it and, once confirmed, the pieces that do. Stored as
// JSON text in the cell's ZRKHexaRecorder.
struct ObstacleMark {
    std::string orgPieceName, orgLabelText, orgColor, orgBgSprite, adjPieceIdxs;
    std::string isOk = "no";
    std::string adjPiece;  // written once confirmed

    // Members in their fixed order; "adjPiece" only when confirmed.
    std::string ToJson() const;
    // false when the text is no mark.
    static bool Parse(const std::string& text, ObstacleMark& mark);
    // The cell's look now, before it is marked.
    static ObstacleMark Of(platform::Node* cell);
    // Writes the mark into the cell: type 3 or 4, sprite "HexaBg4" in white, the label text.
    void Apply(platform::Node* cell, int hexaType, const std::string& labelText) const;
    // Gives the cell back its look from before and makes it a normal cell again.
    void Restore(platform::Node* cell) const;
};
