#include "ui/ZRKScrollViewAdjuster.h"

#include <algorithm>
#include <cmath>

#include "platform/Node.h"
#include "platform/ui/ScrollView.h"

void ZRKScrollViewAdjuster::Setup(platform::ScrollView* sv) { mScrollView = sv; }

void ZRKScrollViewAdjuster::OnPress(bool isPressed) {
    if (Enabled()) mPressed = isPressed;
}

void ZRKScrollViewAdjuster::Update(float) {
    if (!mPressed || !mScrollView) return;
    // The view's centre is its node's origin.
    platform::Vec2 p = mScrollView->GetNode()->WorldToLocal(GetNode()->WorldPosition().XY());
    platform::Vec2 half = mScrollView->ViewSize() * 0.5f;
    bool nearEdge = std::abs(p.x) >= half.x - EDGE || std::abs(p.y) >= half.y - EDGE;
    float distance = p.Length();
    if (nearEdge && distance > 0) Adjust(p * (STEP / distance));
}

void ZRKScrollViewAdjuster::Adjust(platform::Vec2 delta) {
    platform::ScrollView::Bounds b = mScrollView->ContentBounds();
    if (b.empty) return;
    platform::Vec2 half = mScrollView->ViewSize() * 0.5f;
    // The view travels over `range`; amount 0 shows the content's left (top) end, 1 its right
    // (bottom) end. Content that fits in the view has nowhere to go.
    if (mScrollView->movement == platform::ScrollView::Movement::Horizontal) {
        float range = b.r - b.l - 2 * half.x;
        if (range <= 0) return;
        float centre = -(b.l + b.r) / 2;  // the view's centre from the middle of its travel
        float amount = std::clamp((delta.x + centre + range / 2) / range, 0.f, 1.f);
        mScrollView->MoveRelative({-half.x - amount * range - b.l, 0});
        return;
    }
    float range = b.t - b.b - 2 * half.y;
    if (range <= 0) return;
    float centre = -(b.t + b.b) / 2;
    float amount = std::clamp((range / 2 - centre - delta.y) / range, 0.f, 1.f);
    mScrollView->MoveRelative({0, half.y + amount * range - b.t});
}
