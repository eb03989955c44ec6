#pragma once
#include <functional>
#include <tuple>

namespace platform {

class Node;
class Panel;

// Where something sits in the draw order: greater draws (and is hit) above.
struct DrawKey {
    int panelDepth = 0;
    int depth = 0;
    int order = 0;  // hierarchy order
    bool operator<(const DrawKey& o) const {
        return std::tie(panelDepth, depth, order) < std::tie(o.panelDepth, o.depth, o.order);
    }
};

// Visits every node active in the hierarchy, depth-first, with its nearest panel (or null),
// the clipping panel above it (or null) and its running hierarchy order.
void WalkActive(Node* root, const std::function<void(Node*, const Panel*, const Panel*, int)>& visit);

// Whether a world point lies inside a clipping panel's rectangle.
bool InsideClip(const Panel* clip, float x, float y);

}  // namespace platform
