/*
 * Checks how a close request or the back key leads to the quit question, to a closed board or to
 * the end of the program. RouteQuitRequests picks the rule and must run before the request it
 * should catch; the tests then raise the request and look at the open boards and the engine's quit
 * flag.
 */
#include <gtest/gtest.h>

#include "core/ZRKEvent.h"
#include "platform/Engine.h"
#include "tests/ui/BoardFixture.h"
#include "ui/ZRKUIManager.h"
#include "ui/ZRKUIMessage.h"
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
    ZRKUIQuit::RouteQuitRequests(BackRule::eStepBack);
    auto& engine = platform::Engine::Get();
    // True means the request was taken and the question opens instead; false, with the question
    // already open, lets the window close.
    EXPECT_TRUE(engine.HandleCloseRequest());
    ASSERT_TRUE(RunUntil([&] { return IsOpen("Quit"); }, 2.f));
    EXPECT_FALSE(engine.HandleCloseRequest());
}

TEST_F(ZRKUIQuitTest, ThePhonesBackKeyAsksFirst) {
    ZRKUIQuit::RouteQuitRequests(BackRule::eAskToQuit);
    ZRKEvent::BackPressed()();
    EXPECT_TRUE(RunUntil([&] { return IsOpen("Quit"); }, 2.f));
    EXPECT_FALSE(platform::Engine::Get().QuitRequested());
}

TEST_F(ZRKUIQuitTest, AtADeskBackClosesTheTopBoardPastANoticeAndWaitsWhileInputIsOff) {
    ZRKUIQuit::RouteQuitRequests(BackRule::eStepBack);
    auto& ui = ZRKUIManager::Inst();
    ASSERT_TRUE(Open("CommonBoard", {std::string("Title")}));
    ASSERT_TRUE(Open("Quit"));
    // The stack is now CommonBoard, Quit, Message from bottom to top, so back has to reach past
    // the message to find Quit.
    ZRKUIMessage::QuickMsg("Hello");
    ASSERT_TRUE(RunUntil([] { return IsOpen("Message"); }, 2.f));
    EXPECT_TRUE(ui.BoardAbove("CommonBoard"));
    EXPECT_FALSE(ui.BoardAbove("Quit"));  // a passing message is no board

    ui.EnableUIInput(false);
    ZRKEvent::BackPressed()();
    EXPECT_TRUE(IsOpen("Quit"));
    ui.EnableUIInput(true);
    ZRKEvent::BackPressed()();
    EXPECT_FALSE(IsOpen("Quit"));
    EXPECT_TRUE(IsOpen("Message"));
    EXPECT_TRUE(IsOpen("CommonBoard"));
    // Starts as a dash so that an empty close message can be told from a listener that was not
    // called.
    std::string closeMsg = "-";
    ZRKEvent::CloseCommonBoard().Add(&closeMsg, [&closeMsg](const std::string& m) { closeMsg = m; });
    ZRKEvent::BackPressed()();  // answers like OK, so its listener hears it
    EXPECT_FALSE(IsOpen("CommonBoard"));
    EXPECT_EQ(closeMsg, "");
}

}  // namespace
