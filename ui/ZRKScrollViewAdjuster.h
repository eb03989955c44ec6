#pragma once
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace platform { class ScrollView; }

// On an object dragged inside a scroll view: while it is held near an edge of the visible
// area the view scrolls towards it, so the player can carry it to parts out of sight.
class ZRKScrollViewAdjuster : public platform::Behaviour {
public:
    static constexpr float EDGE = 30.f;  // design units from an edge
    static constexpr float STEP = 10.f;  // design units per frame

    void Setup(platform::ScrollView* sv);
    void OnPress(bool isPressed);
    void Update(float dt) override;
    // Scrolls the view by `delta` steps towards the object, never beyond the content.
    void Adjust(platform::Vec2 delta);

private:
    platform::ScrollView* mScrollView = nullptr;
    bool mPressed = false;
};
