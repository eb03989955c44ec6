/*
 * Sends requests through ZRKHttp while stepping game frames, and checks what reached the server,
 * what was logged and how long the frames took. The network works in real time and the game in
 * frames, so the tests alternate a frame with a short sleep until something is seen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "bridges/ZRKHttp.h"
#include "platform/Engine.h"
#include "tests/support/engine/EngineFixture.h"
#include "tests/support/engine/LoopbackServer.h"

namespace {

using Clock = std::chrono::steady_clock;

class ZRKHttpTest : public EngineFixture {
protected:
    // Steps frames until `done` holds or a few real seconds pass (the network works in real time).
    template <typename F>
    bool FramesUntil(F done) {
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (!done() && Clock::now() < deadline) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asked once more, so a condition met by the last frame before the deadline still counts.
        return done();
    }
    size_t Failures() const { return mLog.Count("http request failed"); }
};

TEST_F(ZRKHttpTest, RequestsOfOneFrameAllArriveExactlyAsGivenAndLogNothing) {
    LoopbackServer server;
    ZRKHttp::shared().requestByURL(server.Url("/apns/a.php?table=t&option=1,2,'0103'"));
    ZRKHttp::shared().requestByURL(server.Url("/b?x=1"));
    ASSERT_TRUE(FramesUntil([&] { return server.Targets().size() == 2; }));
    // A few more frames give a failure that is reported late the chance to reach the log.
    Frames(5);
    auto targets = server.Targets();
    // Two requests in flight may arrive in either order.
    std::sort(targets.begin(), targets.end());
    EXPECT_EQ(targets, (std::vector<std::string>{"/apns/a.php?table=t&option=1,2,'0103'", "/b?x=1"}));
    EXPECT_EQ(Failures(), 0u);
}

TEST_F(ZRKHttpTest, EachFailureLogsOneLineWithItsErrorTextAndNotTheQuery) {
    LoopbackServer server;
    struct Case {
        std::string url, text;
    };
    const std::string query = "?table=t&token=device-token-5e0c";
    const std::vector<Case> cases = {
        {"http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/r" + query, "Couldn't connect"},
        {server.Url("/refuse" + query), "HTTP 400: bad option"},
    };
    for (const Case& c : cases) {
        // The count below is per case, so lines of the previous one must go.
        mLog.Clear();
        ZRKHttp::shared().requestByURL(c.url);
        ASSERT_TRUE(FramesUntil([&] { return Failures() > 0; })) << c.url;
        // A second line for the same failure would come in later frames, so the count is taken
        // only after thirty more.
        Frames(30);
        EXPECT_EQ(Failures(), 1u) << c.url;
        EXPECT_TRUE(mLog.Contains(c.text)) << c.url;
        EXPECT_FALSE(mLog.Contains("device-token-5e0c")) << c.url;
    }
}

TEST_F(ZRKHttpTest, ASlowServerNeverHoldsUpAFrame) {
    LoopbackServer server;
    ZRKHttp::shared().requestByURL(server.Url("/slow"));
    Clock::duration longest{};
    int framesInFlight = 0;
    // The loop ends when the server lists the target, which for this address must happen only
    // after its delay, or too few frames would be counted.
    while (server.Targets().empty()) {
        const auto start = Clock::now();
        Frames(1);
        // Only the frame itself is timed; the sleep below stays out of the measurement.
        longest = std::max(longest, Clock::now() - start);
        ++framesInFlight;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Stops a request that never arrives from hanging the test: 2000 rounds of at least 5 ms
        // are ten seconds or more.
        ASSERT_LT(framesInFlight, 2000);
    }
    EXPECT_GT(framesInFlight, 20);  // the game went on while the server took its time
    EXPECT_LT(longest, std::chrono::milliseconds(100));
}

}  // namespace
