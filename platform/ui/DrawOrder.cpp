/*
 * Numbers the active nodes in depth-first order while passing down the panel and clip that apply
 * to each. Inactive or dying nodes are left out with their whole subtree and use up no number.
 */
#include "platform/ui/DrawOrder.h"

#include <cmath>

#include "platform/Node.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"

namespace platform {
namespace {
// `view` is the scroll view whose content `n` is, if any: its dormant pages are skipped.
void Walk(Node* n, const Panel* panel, const Panel* clip, ScrollView* view, int& order,
          const std::function<void(Node*, const Panel*, const Panel*, int)>& visit) {
    if (!n->ActiveSelf() || n->Destroying()) return;
    ScrollView* childView = nullptr;
    if (const Panel* p = n->GetComponent<Panel>()) {
        panel = p;
        if (p->clipWidth > 0 && p->clipHeight > 0) {
            // The innermost clip replaces the outer one; the two are not intersected.
            clip = p;
            childView = n->GetComponent<ScrollView>();
            // Refreshes the dormant flags before the walk goes down to the pages that depend on
            // them.
            if (childView) childView->Cull();
        }
    }
    visit(n, panel, clip, order++);
    for (size_t i = 0; i < n->ChildCount(); ++i) {
        Node* child = n->Child(i);
        // Pages are the view's grandchildren, so the flag is tested only one level below the
        // view's node.
        if (view && child->DormantSelf()) continue;
        Walk(child, panel, clip, childView, order, visit);
    }
}
}  // namespace

void WalkActive(Node* root, const std::function<void(Node*, const Panel*, const Panel*, int)>& visit) {
    int order = 0;
    Walk(root, nullptr, nullptr, nullptr, order, visit);
}

bool InsideClip(const Panel* clip, float x, float y) {
    if (!clip) return true;
    // Compared in the panel's local space, with points on the border counted as inside.
    Vec2 p = clip->GetNode()->WorldToLocal({x, y});
    return std::abs(p.x) <= clip->clipWidth / 2 && std::abs(p.y) <= clip->clipHeight / 2;
}

}  // namespace platform
