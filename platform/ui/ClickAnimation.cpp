/*
 * Scales the node in response to its listener's press and click events. A click only starts the
 * timer; Update plays the pop and then calls the handlers.
 */
#include "platform/ui/ClickAnimation.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/ui/EventListener.h"

namespace platform {

void ClickAnimation::Awake() {
    auto* l = GetNode()->GetOrAddComponent<EventListener>();
    l->onPress.push_back([this](bool down) { OnPress(down); });
    l->onClick.push_back([this] { OnClick(); });
}

void ClickAnimation::OnPress(bool down) {
    // The resting scale is taken once, before the first change, so repeated presses cannot
    // compound the shrink.
    if (!mHasBase) {
        mBaseScale = GetNode()->localScale;
        mHasBase = true;
    }
    mDown = down;
    // A running pop owns the scale, so presses leave it alone until it ends.
    if (mPop < 0) GetNode()->localScale = down ? mBaseScale * pressedScale : mBaseScale;
}

void ClickAnimation::OnClick() {
    if (!mHasBase) {
        mBaseScale = GetNode()->localScale;
        mHasBase = true;
    }
    mPop = 0;
}

void ClickAnimation::Update(float) {
    if (mPop < 0) return;
    // The pop keeps real time so buttons work while the game clock is paused.
    mPop += Engine::Get().GetClock().UnscaledDeltaTime();
    float t = std::min(mPop / popDuration, 1.f);
    // Half a sine wave: 1 at both ends and 1.08 at t = 0.5.
    float s = 1 + 0.08f * std::sin(t * 3.14159265f);
    GetNode()->localScale = mBaseScale * s;
    if (t >= 1) {
        mPop = -1;
        GetNode()->localScale = mBaseScale;
        // A copy, so a handler may add others while the loop runs.
        auto handlers = onFinished;
        for (auto& h : handlers) h();
    }
}

}  // namespace platform
