#pragma once

// The base of the statistics chain: whether the device clock was tampered with. No check
// exists on this platform, so the clock is always trusted.
class StatsDataTimeChecker {
public:
    virtual ~StatsDataTimeChecker() = default;
    bool isTimeModify() const { return false; }
};
