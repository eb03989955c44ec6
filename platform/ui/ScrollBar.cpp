/*
 * Both setters clamp to 0..1, store the value and redo the layout, so they can be called in either
 * order.
 */
#include "platform/ui/ScrollBar.h"

#include <algorithm>

#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/ui/Widget.h"

namespace platform {

namespace {
const bool kRegistered = [] {
    Resources::RegisterComponent("ScrollBar", [](Node* n, const Resources::Json& j) {
        auto* bar = n->AddComponent<ScrollBar>();
        bar->SetBarSize(j.value("barSize", 1.f));
        bar->SetValue(j.value("value", 0.f));
    });
    return true;
}();
}  // namespace

void ScrollBar::SetValue(float value) {
    (void)kRegistered;
    mValue = std::clamp(value, 0.f, 1.f);
    Layout();
}

void ScrollBar::SetBarSize(float size) {
    mBarSize = std::clamp(size, 0.f, 1.f);
    Layout();
}

void ScrollBar::Layout() {
    auto* track = GetNode()->GetComponent<Widget>();
    Node* thumbNode = GetNode()->Find("Thumb");
    auto* thumb = thumbNode ? thumbNode->GetComponent<Widget>() : nullptr;
    // Without a track or thumb the values are still kept, but take effect only at the next setter
    // call that finds both.
    if (!track || !thumb) return;
    // The thumb's centre can move over what it does not cover. A 200-high track with barSize 0.25
    // gives a 50-high thumb and 150 of travel, so y runs from 75 down to -75.
    float travel = track->height * (1 - mBarSize);
    thumb->height = track->height * mBarSize;
    thumbNode->localPosition.y = travel / 2 - travel * mValue;
}

}  // namespace platform
