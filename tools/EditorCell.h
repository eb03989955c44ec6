#pragma once
#include <string>

namespace platform {
class Node;
}

// The editor's cell: a node with a "Bg" sprite, a "Label" (hidden) and a "Collider" child
// whose polygon is a radius-47 hexagon. Board cells, frame cells, round cells and tray slots
// are all made of it.
class EditorCell {
public:
    static constexpr int BG_WIDTH = 94;   // the hexagon's bounding box; the outline tracing
    static constexpr int BG_HEIGHT = 82;  // relies on it holding no neighbour's centre

    static platform::Node* Create(platform::Node* parent, const std::string& name);
};
