/*
 * Sizes and places a "Thumb" child along its track from two values, both clamped to 0..1. Each
 * setter lays out at once, and does nothing visible while the track or thumb widget is missing.
 */
#include "ui/ZRKScrollBar.h"

#include <algorithm>

#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/ui/Widget.h"

namespace {
const bool kRegistered = [] {
    platform::Resources::RegisterComponent("ZRKScrollBar", [](platform::Node* n, const platform::Resources::Json& j) {
        auto* bar = n->AddComponent<ZRKScrollBar>();
        bar->SetBarSize(j.value("barSize", 1.f));
        bar->SetValue(j.value("value", 0.f));
    });
    return true;
}();
}  // namespace

void ZRKScrollBar::SetValue(float value) {
    (void)kRegistered;
    mValue = std::clamp(value, 0.f, 1.f);
    Layout();
}

void ZRKScrollBar::SetBarSize(float size) {
    mBarSize = std::clamp(size, 0.f, 1.f);
    Layout();
}

void ZRKScrollBar::Layout() {
    auto* track = GetNode()->GetComponent<platform::Widget>();
    platform::Node* thumbNode = GetNode()->Find("Thumb");
    auto* thumb = thumbNode ? thumbNode->GetComponent<platform::Widget>() : nullptr;
    if (!track || !thumb) return;
    float travel = track->height * (1 - mBarSize);
    thumb->height = track->height * mBarSize;
    // The origin is the track's middle: height 200 and size 0.25 give travel 150, so value 0 puts
    // the thumb at 75 and value 1 at -75.
    thumbNode->localPosition.y = travel / 2 - travel * mValue;
}
