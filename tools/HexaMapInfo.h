#pragma once

namespace platform { class Node; }

struct HexaMapInfo {
    int MapIndex = 0;  // child index under the board node
    platform::Node* HexaTrans = nullptr;
};
