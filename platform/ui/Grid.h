#pragma once
#include "platform/Component.h"

namespace platform {

// Lays out its active children in cells, left to right and top to bottom from its origin
// (the first cell's centre): `maxPerLine` cells per row, 0 = all in one row.
class Grid : public Component {
public:
    float cellWidth = 100, cellHeight = 100;
    int maxPerLine = 0;

    void Reposition();
};

}  // namespace platform
