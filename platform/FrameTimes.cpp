/*
 * Collects frame durations in bounded memory and reports them in milliseconds. Add updates the
 * exact totals for each frame but stores only every mStride-th one for the percentiles.
 */
#include "platform/FrameTimes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace platform {

void FrameTimes::Add(double seconds) {
    mSum += seconds;
    mMax = mCount == 0 ? seconds : std::max(mMax, seconds);
    if (mCount++ % mStride != 0) return;
    mSeconds.push_back(seconds);
    if (mSeconds.size() < MAX_SAMPLES) return;
    // Keep every other sample and take half as many from now on.
    for (size_t i = 0; 2 * i < mSeconds.size(); ++i) mSeconds[i] = mSeconds[2 * i];
    mSeconds.resize((mSeconds.size() + 1) / 2);
    mStride *= 2;
}

double FrameTimes::MeanMs() const { return mCount == 0 ? 0 : mSum * 1000.0 / static_cast<double>(mCount); }

double FrameTimes::PercentileMs(double p) const {
    if (mSeconds.empty()) return 0;
    std::vector<double> sorted = mSeconds;
    std::sort(sorted.begin(), sorted.end());
    // Picks the nearest stored sample without interpolating: p95 of 5 samples gives rank 3.8, so
    // index 4.
    double rank = std::clamp(p, 0.0, 100.0) / 100.0 * (sorted.size() - 1);
    return sorted[static_cast<size_t>(std::lround(rank))] * 1000.0;
}

double FrameTimes::MaxMs() const { return mMax * 1000.0; }

std::string FrameTimes::Report() const {
    return fmt::format("frames {}, mean {:.2f} ms, p50 {:.2f}, p95 {:.2f}, p99 {:.2f}, max {:.2f}", Count(), MeanMs(),
                       PercentileMs(50), PercentileMs(95), PercentileMs(99), MaxMs());
}

}  // namespace platform
