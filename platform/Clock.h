#pragma once
#include <chrono>
#include <cstdint>
#include <functional>

namespace platform {

// Game time (stops while the app is suspended), frame delta and real time since start.
// Dates read "now" through here too, so a test can move the calendar.
class Clock {
public:
    Clock();

    float Time() const { return static_cast<float>(mGameTime); }  // game seconds
    float DeltaTime() const { return mDelta; }                    // game seconds of this frame
    float UnscaledDeltaTime() const { return mUnscaledDelta; }    // real seconds of this frame
    float RealtimeSinceStartup() const;
    int FrameCount() const { return mFrame; }

    void SetSuspended(bool suspended) { mSuspended = suspended; }
    bool Suspended() const { return mSuspended; }

    // Advances one frame by dt real seconds.
    void Advance(float dt);

    // Seconds since 1970-01-01 00:00 UTC, with fractions. Wall clock unless overridden.
    double Now() const;
    void SetNowOverride(std::function<double()> now) { mNow = std::move(now); }
    // A manual real-time clock: real time advances only with Advance (deterministic runs).
    void SetManual(bool manual) { mManual = manual; }

private:
    double mGameTime = 0;
    double mManualReal = 0;
    float mDelta = 0;
    float mUnscaledDelta = 0;
    int mFrame = 0;
    bool mSuspended = false;
    bool mManual = false;
    std::chrono::steady_clock::time_point mStart;
    std::function<double()> mNow;
};

}  // namespace platform
