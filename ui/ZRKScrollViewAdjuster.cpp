#include "ui/ZRKScrollViewAdjuster.h"

#include <cmath>

#include "platform/Node.h"
#include "platform/ui/ScrollView.h"

void ZRKScrollViewAdjuster::Setup(platform::ScrollView* sv) { mScrollView = sv; }

void ZRKScrollViewAdjuster::OnPress(bool isPressed) {
    if (Enabled()) mPressed = isPressed;
}

void ZRKScrollViewAdjuster::Update(float) {
    if (!mPressed || !mScrollView) return;
    platform::Vec2 p = mScrollView->GetNode()->WorldToLocal(GetNode()->WorldPosition().XY());
    platform::Vec2 half = mScrollView->ViewSize() * 0.5f;
    platform::Vec2 dir{};
    if (std::abs(p.x) > half.x - EDGE) dir.x = p.x > 0 ? 1.f : -1.f;
    if (std::abs(p.y) > half.y - EDGE) dir.y = p.y > 0 ? 1.f : -1.f;
    if (dir.x != 0 || dir.y != 0) Adjust(dir);
}

void ZRKScrollViewAdjuster::Adjust(platform::Vec2 delta) {
    bool horizontal = mScrollView->movement == platform::ScrollView::Movement::Horizontal;
    platform::Vec2 move = horizontal ? platform::Vec2{-delta.x * STEP, 0} : platform::Vec2{0, -delta.y * STEP};
    if (move.x == 0 && move.y == 0) return;
    // The content moves against the direction, so the view travels towards the object.
    mScrollView->MoveRelative(move);
    mScrollView->RestrictWithinBounds();
}
