/*
 * Routes each drag to one of two scroll views. A drag start arms mPending, the first movement
 * picks a view and presses it, later movements go to that view, and a release or drag end lets go
 * of it.
 */
#include "ui/ZRKDragEmbedScrollView.h"

#include <cmath>

#include "platform/Node.h"
#include "platform/ui/EventListener.h"
#include "platform/ui/ScrollView.h"

void ZRKDragEmbedScrollView::Awake() {
    auto* l = GetNode()->GetOrAddComponent<platform::EventListener>();
    l->onPress.push_back([this](bool down) { OnPress(down); });
    l->onDragStart.push_back([this](platform::Vec2) { OnDragStart(); });
    l->onDrag.push_back([this](platform::Vec2, platform::Vec2 delta) { OnDrag(delta); });
    l->onDragEnd.push_back([this](platform::Vec2) { Release(); });
}

void ZRKDragEmbedScrollView::OnPress(bool isPressed) {
    if (!isPressed) Release();
}

void ZRKDragEmbedScrollView::OnDragStart() {
    if (mDragEnabled && !mActive) mPending = true;
}

void ZRKDragEmbedScrollView::OnDrag(platform::Vec2 delta) {
    if (!mDragEnabled) return;
    if (mPending) {
        // The first movement is the whole way from the touch, so it shows the direction.
        mPending = false;
        // A tie goes to the vertical view: (8, 3) picks the horizontal one, (5, -5) the vertical
        // one.
        mActive = std::abs(delta.x) > std::abs(delta.y) ? mScrollViewHor : mScrollViewVer;
        if (mActive) mActive->Press(true);
    }
    if (mActive) mActive->Drag(delta);
}

void ZRKDragEmbedScrollView::Release() {
    mPending = false;
    if (!mActive) return;
    platform::ScrollView* view = mActive;
    // Cleared before the call: press-up and drag end both come here, and the second finds nothing
    // to let go.
    mActive = nullptr;
    view->Press(false);
}

void ZRKDragEmbedScrollView::EnableDragEvent(bool isEnable) {
    mDragEnabled = isEnable;
    if (!isEnable) Release();
}
