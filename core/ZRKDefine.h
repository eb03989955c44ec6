#pragma once

// Board and layout constants shared by the game and the tools.
class ZRKDefine {
public:
    static constexpr float HEXAGON_RADIUS = 47.0f;   // one cell's outer radius, UI units
    static constexpr int MAX_ROUND = 3;              // growth stages a level cycles through
    static constexpr float MIN_ASPECT = 0.5630498f;  // narrower screens get letterbox masks
};
