#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// The touch area of a node: a polygon in local units, or the node's widget rectangle when
// empty. Hit-testing picks the topmost collider (by its node's draw order).
class Collider : public Component {
public:
    std::vector<Vec2> points;
    float width = 0, height = 0;  // a centred box when no points and no widget
    int depth = 0;                // breaks ties among colliders of one panel

    bool ContainsWorld(Vec2 world) const;
};

}  // namespace platform
