#pragma once
#include <string>
#include <vector>

namespace platform {

// Frame durations of a run, for the frame-time report printed when the window closes.
// Frame times of a run. A run may last for ever, so past MAX_SAMPLES the percentiles come from an
// even sample of the frames (every 2nd, 4th, ...); the count, mean and max stay exact.
class FrameTimes {
public:
    static constexpr size_t MAX_SAMPLES = 1 << 20;
    void Add(double seconds);
    size_t Count() const { return mCount; }
    size_t Kept() const { return mSeconds.size(); }  // samples held in memory
    double MeanMs() const;
    double PercentileMs(double p) const;  // p in 0..100
    double MaxMs() const;
    // "frames N, mean … ms, p50 …, p95 …, p99 …, max …".
    std::string Report() const;

private:
    std::vector<double> mSeconds;  // every mStride-th frame
    size_t mStride = 1, mCount = 0;
    double mSum = 0, mMax = 0;
};

}  // namespace platform
