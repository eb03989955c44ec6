/*
 * Runs small coroutines through the engine and logs each step, so that the order and the frame of
 * every resume can be checked. A task runs at once up to its first wait and is then carried on by
 * the frames; awaiting another task passes control and errors between the two. Destroying the
 * owner ends its tasks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Node.h"
#include "tests/support/engine/EngineFixture.h"

using namespace platform;

namespace {

class TaskTest : public EngineFixture {};

// The log is held by reference across waits, so it has to outlive the task.
Task CoChild(std::vector<std::string>& log) {
    log.push_back("child start");
    co_await NextFrame();
    log.push_back("child end");
}

Task CoParent(std::vector<std::string>& log) {
    log.push_back("parent start");
    co_await CoChild(log);
    log.push_back("after child");
    co_await WaitSeconds(0.5f);
    log.push_back("after wait");
}

Task CoThrow(std::vector<std::string>& log) {
    co_await NextFrame();
    log.push_back("throwing");
    throw std::runtime_error("boom");
}

Task CoCatchChild(std::vector<std::string>& log) {
    try {
        co_await CoThrow(log);
    } catch (const std::exception& e) {
        log.push_back(std::string("caught ") + e.what());
    }
}

}  // namespace

TEST_F(TaskTest, StartsAtOnceThenResumesOneWaitPerFrame) {
    std::vector<std::string> log;
    TaskHandle h = Engine::Get().StartTask(CoParent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    Frames(1);
    EXPECT_EQ(log.back(), "after child");
    // The child's end and the start of the 0.5 s wait share the first frame. At 60 frames a second
    // the wait takes 30 more, so after 29 it is still pending.
    Frames(29);
    EXPECT_EQ(log.back(), "after child");
    Frames(1);
    EXPECT_EQ(log.back(), "after wait");
    EXPECT_TRUE(h.Done());
}

TEST_F(TaskTest, ErrorEndsTheTaskLogsAndFramesGoOn) {
    std::vector<std::string> log;
    TaskHandle h = Engine::Get().StartTask(CoThrow(log));
    Frames(2);
    EXPECT_TRUE(h.Done());
    EXPECT_TRUE(mLog.Contains(LogLevel::Error, "boom"));
    // An awaited subtask's error reaches the awaiting task.
    Engine::Get().StartTask(CoCatchChild(log));
    Frames(2);
    EXPECT_EQ(log.back(), "caught boom");
}

TEST_F(TaskTest, StoppingTheOwnerStopsItsTasks) {
    std::vector<std::string> log;
    Node* n = Engine::Get().Scene()->AddChild("Runner");
    struct Runner : Component {};
    auto* r = n->AddComponent<Runner>();
    TaskHandle h = r->StartTask(CoParent(log));
    n->Destroy();
    Frames(1);
    EXPECT_TRUE(h.Done());
    // Sixty frames are a full second, enough for a task still alive to get past its 0.5 s wait.
    Frames(60);
    EXPECT_NE(log.back(), "after wait");
}
