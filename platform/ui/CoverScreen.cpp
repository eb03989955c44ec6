/*
 * Scales the widget from the size stored in Awake, not from its current one, so repeated calls do
 * not accumulate.
 */
#include "platform/ui/CoverScreen.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/ui/Widget.h"

namespace platform {

void CoverScreen::Awake() {
    if (auto* w = GetNode()->GetComponent<Widget>()) mWidth = w->width, mHeight = w->height;
    Place();
}

void CoverScreen::Place() {
    auto* w = GetNode()->GetComponent<Widget>();
    if (!w || mWidth <= 0) return;
    // A 1000-wide widget on a 1500-wide screen grows by 1.5; a narrower screen leaves it at 1.
    float grow = std::max(1.f, Engine::Get().ScreenSize().x / mWidth);
    w->width = mWidth * grow;
    w->height = mHeight * grow;
}

}  // namespace platform
