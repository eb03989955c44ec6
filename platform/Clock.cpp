/*
 * Moves game time and real time forward once per frame, and reads the calendar from the system or
 * an override.
 */
#include "platform/Clock.h"

namespace platform {

Clock::Clock() : mStart(std::chrono::steady_clock::now()) {}

float Clock::RealtimeSinceStartup() const {
    if (mManual) return static_cast<float>(mManualReal);
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - mStart).count();
}

void Clock::Advance(float dt) {
    ++mFrame;
    // Real time and the frame count go on while suspended; only the game delta becomes 0.
    mManualReal += dt;
    mUnscaledDelta = dt;
    mDelta = mSuspended ? 0.f : dt;
    mGameTime += mDelta;
}

double Clock::Now() const {
    if (mNow) return mNow();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace platform
