/*
 * Places the node at a corner, an edge midpoint or the centre of a screen rectangle taken as
 * centred on the parent's origin. Running on Awake and every Update means a resized screen is
 * followed without any notification.
 */
#include "platform/ui/Anchor.h"

#include "platform/Engine.h"
#include "platform/Node.h"

namespace platform {

Anchor::Side Anchor::Parse(const std::string& name) {
    // The order must match the Side enumerators, since the index is cast straight to Side.
    static const char* names[] = {"BottomLeft", "Left",        "TopLeft", "Top",   "TopRight",
                                  "Right",      "BottomRight", "Bottom",  "Center"};
    for (int i = 0; i < 9; ++i)
        if (name == names[i]) return static_cast<Side>(i);
    return Side::Center;
}

void Anchor::Place() {
    Vec2 s = Engine::Get().ScreenSize();
    float hw = s.x / 2, hh = s.y / 2;
    float x = 0, y = 0;
    switch (side) {
    case Side::BottomLeft:
        x = -hw;
        y = -hh;
        break;
    case Side::Left:
        x = -hw;
        break;
    case Side::TopLeft:
        x = -hw;
        y = hh;
        break;
    case Side::Top:
        y = hh;
        break;
    case Side::TopRight:
        x = hw;
        y = hh;
        break;
    case Side::Right:
        x = hw;
        break;
    case Side::BottomRight:
        x = hw;
        y = -hh;
        break;
    case Side::Bottom:
        y = -hh;
        break;
    case Side::Center:
        break;
    }
    // On a 1280 by 720 screen TopRight gives (640, 360); z is reset to 0 too.
    GetNode()->localPosition = {x, y, 0};
}

}  // namespace platform
