#pragma once
#include "core/Delegates.h"
#include "platform/Value.h"

// One registered timer; times are seconds of game time.
struct ZRKTimerInfo {
    int mTimeId = 0;
    float mStartTime = 0;  // when registered or last re-armed
    float mTimeout = 0;
    TimeoutDelegate mTimeoutCallback;
    platform::Args mArgs;
};
