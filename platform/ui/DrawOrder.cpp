#include "platform/ui/DrawOrder.h"

#include <cmath>

#include "platform/Node.h"
#include "platform/ui/Panel.h"

namespace platform {
namespace {
void Walk(Node* n, const Panel* panel, const Panel* clip, int& order,
          const std::function<void(Node*, const Panel*, const Panel*, int)>& visit) {
    if (!n->ActiveSelf() || n->Destroying()) return;
    if (const Panel* p = n->GetComponent<Panel>()) {
        panel = p;
        if (p->clipWidth > 0 && p->clipHeight > 0) clip = p;
    }
    visit(n, panel, clip, order++);
    for (size_t i = 0; i < n->ChildCount(); ++i) Walk(n->Child(i), panel, clip, order, visit);
}
}  // namespace

void WalkActive(Node* root, const std::function<void(Node*, const Panel*, const Panel*, int)>& visit) {
    int order = 0;
    Walk(root, nullptr, nullptr, order, visit);
}

bool InsideClip(const Panel* clip, float x, float y) {
    if (!clip) return true;
    Vec2 p = clip->GetNode()->WorldToLocal({x, y});
    return std::abs(p.x) <= clip->clipWidth / 2 && std::abs(p.y) <= clip->clipHeight / 2;
}

}  // namespace platform
