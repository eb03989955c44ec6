#pragma once
#include <string>
#include <vector>

namespace platform {

// Frame durations of a run, for the frame-time report printed when the window closes.
class FrameTimes {
public:
    void Add(double seconds) { mSeconds.push_back(seconds); }
    size_t Count() const { return mSeconds.size(); }
    double MeanMs() const;
    double PercentileMs(double p) const;  // p in 0..100
    double MaxMs() const;
    // "frames N, mean … ms, p50 …, p95 …, p99 …, max …".
    std::string Report() const;

private:
    std::vector<double> mSeconds;
};

}  // namespace platform
