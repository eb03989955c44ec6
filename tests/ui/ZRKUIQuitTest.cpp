#include <gtest/gtest.h>

#include "core/ZRKEvent.h"
#include "platform/Engine.h"
#include "tests/ui/BoardFixture.h"
#include "ui/ZRKUIQuit.h"

namespace {

class ZRKUIQuitTest : public BoardFixture {};

TEST_F(ZRKUIQuitTest, NoClosesTheQuestionAndYesQuits) {
    ASSERT_TRUE(Open("Quit"));
    Tap("Quit", "Board/NoBtn");
    EXPECT_FALSE(IsOpen("Quit"));
    EXPECT_FALSE(platform::Engine::Get().QuitRequested());
    ASSERT_TRUE(Open("Quit"));
    Tap("Quit", "Board/YesBtn");
    EXPECT_TRUE(platform::Engine::Get().QuitRequested());
}

TEST_F(ZRKUIQuitTest, TheWindowsCloseButtonAsksFirstAndASecondCloseQuits) {
    ZRKUIQuit::RouteQuitRequests();
    auto& engine = platform::Engine::Get();
    EXPECT_TRUE(engine.HandleCloseRequest());
    ASSERT_TRUE(RunUntil([&] { return IsOpen("Quit"); }, 2.f));
    EXPECT_FALSE(engine.HandleCloseRequest());
}

TEST_F(ZRKUIQuitTest, TheBackKeyAsksFirst) {
    ZRKUIQuit::RouteQuitRequests();
    ZRKEvent::BackPressed()();
    EXPECT_TRUE(RunUntil([&] { return IsOpen("Quit"); }, 2.f));
    EXPECT_FALSE(platform::Engine::Get().QuitRequested());
}

}  // namespace
