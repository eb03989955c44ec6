#pragma once
#include <functional>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace platform {

// The button press look: shrinks while held, springs back on release; a click plays a short
// pop and, once it has finished, runs the on-finished handlers. So a button's action runs
// after its animation, not at the touch itself.
class ClickAnimation : public Behaviour {
public:
    float pressedScale = 0.92f;
    float popDuration = 0.12f;
    std::vector<std::function<void()>> onFinished;

    void Awake() override;
    void Update(float dt) override;

private:
    void OnPress(bool down);
    void OnClick();
    Vec3 mBaseScale{1, 1, 1};
    bool mHasBase = false;
    bool mDown = false;
    float mPop = -1;  // time into the pop, -1 = idle
};

}  // namespace platform
