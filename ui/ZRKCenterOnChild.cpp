/*
 * Makes a scroll view come to rest on one child at a time, as a pager. View finds the scroll view
 * above on first use and hooks into its drags and wheel. A finished drag goes to Recenter, which
 * picks a child, and a wheel turn goes to Neighbour; both end in CenterOn, which moves the content
 * and reports. The current page is kept in centeredObject, from which the next step is counted.
 */
#include "ui/ZRKCenterOnChild.h"

#include <cmath>
#include <limits>
#include <vector>

#include "platform/Node.h"
#include "platform/Resources.h"
#include "ui/ZRKScrollView.h"

namespace {
// Runs once at start-up for its side effect, letting the component be built by name from JSON.
// Without a "spring" value the component keeps its own default.
const bool kRegistered = [] {
    platform::Resources::RegisterComponent("ZRKCenterOnChild", [](platform::Node* n, const platform::Resources::Json& j) {
        auto* c = n->AddComponent<ZRKCenterOnChild>();
        c->springStrength = j.value("spring", c->springStrength);
    });
    return true;
}();

// Hidden children and those being destroyed do not count as pages, so stepping passes over them.
std::vector<platform::Node*> ActiveChildren(platform::Node* n) {
    std::vector<platform::Node*> out;
    for (size_t i = 0; i < n->ChildCount(); ++i)
        if (n->Child(i)->ActiveSelf() && !n->Child(i)->Destroying()) out.push_back(n->Child(i));
    return out;
}
}  // namespace

void ZRKCenterOnChild::Awake() { (void)kRegistered; }

// The found view is cached, which also keeps the callbacks from being added twice. While none is
// found, null is returned and the next call searches again.
ZRKScrollView* ZRKCenterOnChild::View() {
    if (mView) return mView;
    mView = ZRKScrollView::Find(GetNode()->Parent());
    if (!mView) return nullptr;
    // The pager decides where the content rests, not the view's own edge spring.
    mView->restrictWithinPanel = false;
    mView->onDragStarted.push_back([this] {
        mDragStart = mView->movement == ZRKScrollView::Movement::Horizontal ? mView->Offset().x : mView->Offset().y;
    });
    mView->onDragFinished.push_back([this] { Recenter(); });
    mView->wheelOverride = [this](float steps) {
        // Wheel down (or towards the user) turns to the next child.
        platform::Node* next = Neighbour(steps < 0 ? 1 : -1);
        if (next) CenterOn(next);
    };
    return mView;
}

// Where the child lies along the scroll axis in the view's own space; 0 means centred. Callers
// must have made sure that View() is not null.
float ZRKCenterOnChild::AxisPos(platform::Node* child) {
    platform::Node* view = View()->GetNode();
    platform::Vec2 p = view->WorldToLocal(child->WorldPosition().XY());
    return View()->movement == ZRKScrollView::Movement::Horizontal ? p.x : p.y;
}

// Gives null beyond either end, so paging does not wrap round. When the centred child is unset or
// no longer active, it gives the first active child whatever the step.
platform::Node* ZRKCenterOnChild::Neighbour(int step) const {
    auto children = ActiveChildren(GetNode());
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i] != centeredObject) continue;
        long j = static_cast<long>(i) + step;
        return j >= 0 && j < static_cast<long>(children.size()) ? children[static_cast<size_t>(j)] : nullptr;
    }
    return children.empty() ? nullptr : children.front();
}

void ZRKCenterOnChild::Recenter() {
    if (!View()) return;
    auto children = ActiveChildren(GetNode());
    platform::Node* best = nullptr;
    float bestDist = std::numeric_limits<float>::max();
    for (platform::Node* c : children) {
        float d = std::abs(AxisPos(c));
        if (d < bestDist) {
            bestDist = d;
            best = c;
        }
    }
    if (!best) return;
    // When another child is already nearest, the drag itself has turned the page, and a further
    // step would skip one.
    if (best == centeredObject && centeredObject) {
        // A long drag or a quick flick turns the page even when the nearest is still this one.
        bool horizontal = mView->movement == ZRKScrollView::Movement::Horizontal;
        float dragged = (horizontal ? mView->Offset().x : mView->Offset().y) - mDragStart;
        // Distance is tested before speed, and the sign is kept because it tells the direction
        // below.
        float moved = std::abs(dragged) > nextPageThreshold ? dragged
                      : std::abs(mView->Velocity()) > nextPageSpeed ? mView->Velocity() : 0.f;
        if (moved != 0) {
            // Content moved left (negative) or up (positive) brings the next child.
            int step = horizontal ? (moved < 0 ? 1 : -1) : (moved > 0 ? 1 : -1);
            // At the first or last page there is no neighbour, so the content springs back to the
            // current one.
            if (platform::Node* n = Neighbour(step)) best = n;
        }
    }
    CenterOn(best);
}

void ZRKCenterOnChild::CenterOn(platform::Node* target, bool instant) {
    if (!target || !View()) return;
    centeredObject = target;
    platform::Vec2 offset = mView->Offset();
    // A child at 120 needs the content moved by -120 to arrive at 0.
    float move = -AxisPos(target);
    if (mView->movement == ZRKScrollView::Movement::Horizontal) offset.x += move;
    else offset.y += move;
    // Moving first lets the report redirect the view to another child.
    if (instant) {
        mView->StopMoving();
        mView->SetOffset(offset);
    } else {
        mView->SpringTo(offset, springStrength, [this] {
            if (onFinished) onFinished();
        });
    }
    if (onCenter) onCenter(target);
    // The onCenter callback may have called CenterOn for another child; the comparison then holds
    // back the finish report for this one.
    if (instant && centeredObject == target && onFinished) onFinished();
}
