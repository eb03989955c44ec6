#pragma once
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// Per-node pointer callbacks. The input system calls the listener of the node it picked.
class EventListener : public Component {
public:
    std::vector<std::function<void()>> onClick;
    std::vector<std::function<void(bool)>> onPress;       // true = down, false = up
    std::vector<std::function<void(bool)>> onHover;       // true = entered
    std::vector<std::function<void(Vec2)>> onDragStart;   // world position
    std::vector<std::function<void(Vec2, Vec2)>> onDrag;  // world position, world delta
    std::vector<std::function<void(Vec2)>> onDragEnd;     // world position
    std::vector<std::function<void(float)>> onScroll;     // wheel steps

    // Whether drags on this node should rather go to an ancestor that listens to drags
    // (a button inside a scroll view).
    bool HandlesDrag() const { return !onDragStart.empty() || !onDrag.empty() || !onDragEnd.empty(); }
};

}  // namespace platform
