#pragma once
#include <string>

#include "platform/Math.h"

namespace platform {
class Node;
}

// The editor's scene structure, built without a window: "Panel" with "MapRoot" ("FrameRoot",
// "Map"), "RoundRoot" and the tray "SelectArea/Slot". The editor screen and the command-line
// tools both work on it.
class EditorScene {
public:
    static constexpr float MAP_ROOT_Y = 180.f;  // board above the tray, inside the design screen
    static constexpr float SELECT_AREA_Y = -470.f;
    static constexpr int MAX_FRAME = 64;  // rows or columns of the largest frame a board file may ask for

    static platform::Node* Create(platform::Node* parent);

    // The frame lattice the boards are cut from; replaces any earlier frame.
    static void GenFrameRoot(platform::Node* panel, int maxRow, int maxCol);
    static platform::Node* AddMapHexa(platform::Node* panel, platform::Vec3 worldPos, const std::string& name,
                                      int hexaType);
    // Reads a board file into "MapRoot"; false with `error` naming the file and the fault.
    static bool LoadMap(platform::Node* panel, const std::string& mapFile, std::string& error);
    // Empties the board, the rounds and the layout.
    static void Clear(platform::Node* panel);
};
