#pragma once
#include <functional>
#include <set>

#include "platform/Behaviour.h"
#include "platform/Task.h"

// The completion show's own time. While mHeld answers true (a board covers the show) it stops,
// and so do the tweens and animations of the screen it sits on, so the show takes up where it
// stood once the board closes.
class ShowClock : public platform::Behaviour {
public:
    void Update(float dt) override;
    // Waits this many seconds of show time.
    platform::WaitAwaiter Wait(float seconds) const;
    bool Holding() const { return mHolding; }

    std::function<bool()> mHeld;

private:
    void Hold(bool hold);

    float mTime = 0;
    bool mHolding = false;
    std::set<const platform::Behaviour*> mFrozen;
};
