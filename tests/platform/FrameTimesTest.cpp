/*
 * Feeds known frame times in seconds to the statistics and checks the results in milliseconds, for
 * an empty set, a small one and one far over the sample limit, and then checks how a screenshot
 * file is named.
 */
#include <gtest/gtest.h>

#include "platform/FrameTimes.h"
#include "platform/MainLoop.h"

TEST(FrameTimesTest, ReportsMeanPercentilesAndMax) {
    platform::FrameTimes t;
    EXPECT_EQ(t.MeanMs(), 0);
    EXPECT_EQ(t.PercentileMs(95), 0);
    for (int i = 1; i <= 100; ++i) t.Add(i / 1000.0);  // 1..100 ms
    EXPECT_NEAR(t.MeanMs(), 50.5, 1e-9);
    // The values fit a rank of p * 99 / 100 rounded to the nearest index: 49.5 gives index 50,
    // which holds 51 ms, and 94.05 gives index 94, which holds 95 ms.
    EXPECT_NEAR(t.PercentileMs(50), 51, 1e-9);
    EXPECT_NEAR(t.PercentileMs(95), 95, 1e-9);
    EXPECT_NEAR(t.PercentileMs(0), 1, 1e-9);
    EXPECT_NEAR(t.MaxMs(), 100, 1e-9);
    EXPECT_EQ(t.Report(), "frames 100, mean 50.50 ms, p50 51.00, p95 95.00, p99 99.00, max 100.00");
}

TEST(FrameTimesTest, AnEndlessRunKeepsBoundedMemoryAndExactCountMeanAndMax) {
    platform::FrameTimes t;
    const size_t n = 3 * platform::FrameTimes::MAX_SAMPLES + 7;
    double sum = 0;
    for (size_t i = 0; i < n; ++i) {
        const double s = static_cast<double>(i % 1000) / 1e6;  // 0 to 0.999 ms
        sum += s;
        t.Add(s);
    }
    // One frame of 500 ms stands out from the rest, and the maximum must report it whichever
    // samples are kept.
    t.Add(0.5);
    EXPECT_EQ(t.Count(), n + 1);
    EXPECT_LE(t.Kept(), platform::FrameTimes::MAX_SAMPLES);
    EXPECT_NEAR(t.MeanMs(), (sum + 0.5) * 1000 / static_cast<double>(n + 1), 1e-9);
    EXPECT_NEAR(t.MaxMs(), 500, 1e-9);
    // Percentiles come from the kept samples only, hence the wider tolerance than for the mean.
    EXPECT_NEAR(t.PercentileMs(50), 0.5, 0.01);
    EXPECT_NEAR(t.PercentileMs(90), 0.9, 0.01);
}

TEST(MainLoopTest, ScreenshotNamesCarryTheLocalTimeAndFrame) {
    std::string path = platform::MainLoop::ScreenshotPath("shots", 0, 42);
    EXPECT_TRUE(path.starts_with("shots/screenshot-19")) << path;  // 1970, or 1969 west of Greenwich
    EXPECT_TRUE(path.ends_with("-42.png")) << path;
}
