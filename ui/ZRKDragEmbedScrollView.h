#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {
class ScrollView;
}

// On an item inside a vertical list that itself sits on a page of a horizontal pager: a drag
// that starts on the item goes to the pager when it moves more sideways than up or down, else
// to the list. The owning screen sets both views.
class ZRKDragEmbedScrollView : public platform::Component {
public:
    platform::ScrollView* mScrollViewHor = nullptr;
    platform::ScrollView* mScrollViewVer = nullptr;

    void Awake() override;
    void OnPress(bool isPressed);
    void OnDragStart();
    void OnDrag(platform::Vec2 delta);
    void EnableDragEvent(bool isEnable);

private:
    void Release();
    platform::ScrollView* mActive = nullptr;
    bool mPending = false;  // a drag started; its direction is not known yet
    bool mDragEnabled = true;
};
