/*
 * Tests a world point in the node's local space, so the area follows the node's transform. The
 * first shape available decides: polygon, then explicit box, then widget rectangle.
 */
#include "platform/ui/Collider.h"

#include "platform/Node.h"
#include "platform/ui/Widget.h"

namespace platform {

bool Collider::ContainsWorld(Vec2 world) const {
    Vec2 p = GetNode()->WorldToLocal(world);
    if (!points.empty()) {
        bool inside = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Vec2& a = points[i];
            const Vec2& b = points[j];
            // Even-odd rule: each edge crossed to the right of the point flips the result. The
            // first test also rules out horizontal edges, so the division is never by zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return inside;
    }
    if (width > 0 && height > 0) return std::abs(p.x) <= width / 2 && std::abs(p.y) <= height / 2;
    if (const Widget* w = GetNode()->GetComponent<Widget>()) {
        float l, b, r, t;
        w->LocalRect(l, b, r, t);
        return p.x >= l && p.x <= r && p.y >= b && p.y <= t;
    }
    return false;
}

}  // namespace platform
