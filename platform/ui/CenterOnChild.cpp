/*
 * Turns a scroll view into a pager that rests on one active child of this node. A finished drag
 * leads to Recenter, which picks a child by distance, drag length or speed; a wheel step picks a
 * neighbour directly. Both paths end in CenterOn, which records the choice, moves the view and
 * reports it. The view is looked up and hooked on first use, so drags and the wheel have no effect
 * here until Recenter or CenterOn has been called once.
 */
#include "platform/ui/CenterOnChild.h"

#include <cmath>
#include <limits>
#include <vector>

#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/ui/ScrollView.h"

namespace platform {

namespace {
const bool kRegistered = [] {
    Resources::RegisterComponent("CenterOnChild", [](Node* n, const Resources::Json& j) {
        auto* c = n->AddComponent<CenterOnChild>();
        c->springStrength = j.value("spring", c->springStrength);
    });
    return true;
}();

std::vector<Node*> ActiveChildren(Node* n) {
    std::vector<Node*> out;
    for (size_t i = 0; i < n->ChildCount(); ++i)
        if (n->Child(i)->ActiveSelf() && !n->Child(i)->Destroying()) out.push_back(n->Child(i));
    return out;
}
}  // namespace

void CenterOnChild::Awake() { (void)kRegistered; }

ScrollView* CenterOnChild::View() {
    // The cached pointer also keeps the handlers below from being added twice.
    if (mView) return mView;
    mView = ScrollView::Find(GetNode()->Parent());
    if (!mView) return nullptr;
    // The pager decides where the content rests, not the view's own edge spring.
    mView->restrictWithinPanel = false;
    // The view reports the start before it applies the first drag delta, so this is the offset at
    // rest.
    mView->onDragStarted.push_back([this] {
        mDragStart = mView->movement == ScrollView::Movement::Horizontal ? mView->Offset().x : mView->Offset().y;
    });
    // The release speed is still readable in this callback; it is lost once CenterOn starts a
    // spring.
    mView->onDragFinished.push_back([this] { Recenter(); });
    mView->wheelOverride = [this](float steps) {
        // Wheel down (or towards the user) turns to the next child.
        Node* next = Neighbour(steps < 0 ? 1 : -1);
        if (next) CenterOn(next);
    };
    return mView;
}

// Measured in the view's own space, so 0 means the child sits exactly at the view's centre.
float CenterOnChild::AxisPos(Node* child) {
    Node* view = View()->GetNode();
    Vec2 p = view->WorldToLocal(child->WorldPosition().XY());
    return View()->movement == ScrollView::Movement::Horizontal ? p.x : p.y;
}

Node* CenterOnChild::Neighbour(int step) const {
    auto children = ActiveChildren(GetNode());
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i] != centeredObject) continue;
        long j = static_cast<long>(i) + step;
        return j >= 0 && j < static_cast<long>(children.size()) ? children[static_cast<size_t>(j)] : nullptr;
    }
    // With nothing centred yet, or the centred child now inactive, either step gives the first
    // active child.
    return children.empty() ? nullptr : children.front();
}

void CenterOnChild::Recenter() {
    if (!View()) return;
    auto children = ActiveChildren(GetNode());
    Node* best = nullptr;
    float bestDist = std::numeric_limits<float>::max();
    for (Node* c : children) {
        float d = std::abs(AxisPos(c));
        // The strict comparison lets the earlier child win a tie.
        if (d < bestDist) {
            bestDist = d;
            best = c;
        }
    }
    if (!best) return;
    // If the drag has already brought another child nearest, that counts as the page turn and no
    // further step is added.
    if (best == centeredObject && centeredObject) {
        // A long drag or a quick flick turns the page even when the nearest is still this one.
        bool horizontal = mView->movement == ScrollView::Movement::Horizontal;
        float dragged = (horizontal ? mView->Offset().x : mView->Offset().y) - mDragStart;
        // Distance is tested before speed. With the default threshold of 80, a horizontal drag of
        // -100 gives moved = -100 and so step 1, whatever the speed.
        float moved = std::abs(dragged) > nextPageThreshold         ? dragged
                      : std::abs(mView->Velocity()) > nextPageSpeed ? mView->Velocity()
                                                                    : 0.f;
        if (moved != 0) {
            // Content moved left (negative) or up (positive) brings the next child.
            int step = horizontal ? (moved < 0 ? 1 : -1) : (moved > 0 ? 1 : -1);
            // At either end there is no neighbour, so the view springs back to the current child.
            if (Node* n = Neighbour(step)) best = n;
        }
    }
    CenterOn(best);
}

void CenterOnChild::CenterOn(Node* target, bool instant) {
    if (!target || !View()) return;
    // Set before the callbacks run, so a handler that calls Neighbour or CenterOn already sees the
    // new child.
    centeredObject = target;
    Vec2 offset = mView->Offset();
    // A child 300 units right of the centre needs the content moved by -300, so an offset of -200
    // becomes -500.
    float move = -AxisPos(target);
    if (mView->movement == ScrollView::Movement::Horizontal)
        offset.x += move;
    else
        offset.y += move;
    // Moving first lets the report redirect the view to another child.
    if (instant) {
        // A spring still running would pull the content away from the new offset on the next
        // update.
        mView->StopMoving();
        mView->SetOffset(offset);
    } else {
        // A press or a newer spring discards this callback, so an interrupted move never reports
        // its arrival.
        mView->SpringTo(offset, springStrength, [this] {
            if (onFinished) onFinished();
        });
    }
    if (onCenter) onCenter(target);
    // If onCenter has redirected the view to another child, the arrival on this one is not
    // reported.
    if (instant && centeredObject == target && onFinished) onFinished();
}

}  // namespace platform
