#include "puzzle/ShowClock.h"

#include "platform/Node.h"

void ShowClock::Update(float dt) {
    bool held = mHeld && mHeld();
    if (held != mHolding) Hold(held);
    if (!mHolding) mTime += dt;
}

platform::WaitAwaiter ShowClock::Wait(float seconds) const {
    return platform::WaitUntil([clock = this, end = mTime + seconds] { return clock->mTime >= end; });
}

void ShowClock::Hold(bool hold) {
    mHolding = hold;
    // Only what this clock switched off is switched on again, and only what still exists:
    // the set holds addresses, never dereferenced.
    for (platform::Behaviour* b : GetNode()->GetComponentsInChildren<platform::Behaviour>()) {
        if (b == this) continue;
        if (hold && b->Enabled()) {
            b->SetEnabled(false);
            mFrozen.insert(b);
        } else if (!hold && mFrozen.contains(b)) {
            b->SetEnabled(true);
        }
    }
    if (!hold) mFrozen.clear();
}
