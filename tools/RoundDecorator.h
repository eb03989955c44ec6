#pragma once
#include <string>

#include "tools/ToolRandom.h"

namespace platform {
class Node;
}

// The hand finishing of a round, done by the tools the way the editor's makers do it:
// obstacle marks shared between neighbouring pieces (on board-side rounds, before layout)
// and interference pieces (on laid-out rounds, in free tray space).
class RoundDecorator {
public:
    explicit RoundDecorator(ToolRandom random = ToolRandom());

    // Marks one cell of a random piece that has a neighbouring piece as fill-twice (3, shared
    // with the first neighbour) or black hole (4, shared with every neighbour). A cell that is
    // already marked, or a round without neighbouring pieces, gives false.
    bool AddObstacle(platform::Node* boardRound, int hexaType);
    // Adds an interference piece shaped like a random piece of the round, minus a cell when it
    // has more than two, on the first free tray place; false when none is free.
    bool AddInterference(platform::Node* trayRound, platform::Node* slotRoot);

private:
    ToolRandom mRandom;
};
