#pragma once
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace platform {
class ScrollView;
}

// On an object dragged over a scroll view: while it is held near or past an edge of the
// visible area the view travels towards it, so the player can carry it to parts out of sight.
class ZRKScrollViewAdjuster : public platform::Behaviour {
public:
    static constexpr float EDGE = 30.f;  // this close to an edge counts as near it (view units)
    static constexpr float STEP = 10.f;  // view units travelled per frame

    void Setup(platform::ScrollView* sv);
    void OnPress(bool isPressed);
    void Update(float dt) override;
    // Moves the view's centre by `delta` (view units) over its content, never beyond it.
    void Adjust(platform::Vec2 delta);

private:
    platform::ScrollView* mScrollView = nullptr;
    bool mPressed = false;
};
