#include "platform/FrameTimes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace platform {

double FrameTimes::MeanMs() const {
    if (mSeconds.empty()) return 0;
    return std::accumulate(mSeconds.begin(), mSeconds.end(), 0.0) * 1000.0 / mSeconds.size();
}

double FrameTimes::PercentileMs(double p) const {
    if (mSeconds.empty()) return 0;
    std::vector<double> sorted = mSeconds;
    std::sort(sorted.begin(), sorted.end());
    double rank = std::clamp(p, 0.0, 100.0) / 100.0 * (sorted.size() - 1);
    return sorted[static_cast<size_t>(std::lround(rank))] * 1000.0;
}

double FrameTimes::MaxMs() const {
    return mSeconds.empty() ? 0 : *std::max_element(mSeconds.begin(), mSeconds.end()) * 1000.0;
}

std::string FrameTimes::Report() const {
    return fmt::format("frames {}, mean {:.2f} ms, p50 {:.2f}, p95 {:.2f}, p99 {:.2f}, max {:.2f}", Count(), MeanMs(),
                       PercentileMs(50), PercentileMs(95), PercentileMs(99), MaxMs());
}

}  // namespace platform
