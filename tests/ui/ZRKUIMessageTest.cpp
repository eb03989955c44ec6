/*
 * Shows passing messages through QuickMsg or OpenUI and follows their text, background width and
 * alpha until they close. The board loads over some frames the first time, so the tests wait with
 * RunUntil before reading it. Timing is checked by counting frames at 60 a second against
 * FADE_SECONDS, with a tolerance of 0.1 s.
 */
#include <gtest/gtest.h>

#include "platform/Node.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "tests/ui/BoardFixture.h"
#include "ui/ZRKUIManager.h"
#include "ui/ZRKUIMessage.h"

namespace {

class ZRKUIMessageTest : public BoardFixture {
protected:
    std::string Text() const { return LabelOf("Message", "Bg/Msg")->text; }
    float BgAlpha() const { return Child("Message", "Bg")->GetComponent<platform::Panel>()->alpha; }
    // Frames until the message closes, in seconds.
    float SecondsUntilClosed() {
        // The cap of 600 frames makes a message that stays open return 10 seconds and fail the
        // comparison instead of looping forever.
        int frames = 0;
        while (IsOpen("Message") && frames < 600) {
            Frames(1);
            ++frames;
        }
        return frames / 60.f;
    }
};

TEST_F(ZRKUIMessageTest, AMessageShowsItsTextOnAFittedBackgroundAndFadesOutIn2_2Seconds) {
    ZRKUIMessage::QuickMsg("Your diamond is not enough!");
    ASSERT_TRUE(RunUntil([&] { return IsOpen("Message"); }, 2.f));
    EXPECT_EQ(Text(), "Your diamond is not enough!");
    float width = Child("Message", "Bg")->GetComponent<platform::Sprite>()->width;
    EXPECT_GT(width, 300.f);
    EXPECT_LE(width, LabelOf("Message", "Bg/Msg")->width + ZRKUIMessage::BG_PADDING);
    Frames(1);
    EXPECT_GT(BgAlpha(), 0.9f);
    Seconds(1.5f);
    EXPECT_LT(BgAlpha(), 0.9f);
    // One frame and 1.5 seconds of the fade have already passed.
    EXPECT_NEAR(SecondsUntilClosed(), ZRKUIMessage::FADE_SECONDS - 1.5f - 1 / 60.f, 0.1f);
}

TEST_F(ZRKUIMessageTest, ASecondMessageReplacesTheFirstAtOnceAndGetsItsFullTime) {
    ZRKUIMessage::QuickMsg("first");
    ASSERT_TRUE(RunUntil([&] { return IsOpen("Message"); }, 2.f));
    Seconds(1.5f);
    ZRKUIMessage::QuickMsg("second");
    EXPECT_EQ(Text(), "second");
    // If the first message's clock still ran, only FADE_SECONDS - 1.5 would be left, far outside
    // the tolerance.
    EXPECT_NEAR(SecondsUntilClosed(), ZRKUIMessage::FADE_SECONDS, 0.1f);
}

TEST_F(ZRKUIMessageTest, TwoMessagesWhileTheBoardLoadsShowTheLastOne) {
    ZRKUIMessage::QuickMsg("first");
    ZRKUIMessage::QuickMsg("second");
    ASSERT_TRUE(RunUntil([&] { return IsOpen("Message"); }, 2.f));
    EXPECT_EQ(Text(), "second");
}

TEST_F(ZRKUIMessageTest, ADelayedMessageStaysInvisibleUntilItsDelayPasses) {
    ZRKUIManager::Inst().OpenUI("Message", {std::string("later"), 1.0f});
    ASSERT_TRUE(RunUntil([&] { return IsOpen("Message"); }, 2.f));
    Seconds(0.9f);
    EXPECT_EQ(BgAlpha(), 0.f);
    // During the delay the board is open, but neither its text nor its alpha has been set for the
    // new message.
    EXPECT_NE(Text(), "later");
    Seconds(0.2f);
    EXPECT_EQ(Text(), "later");
    EXPECT_GT(BgAlpha(), 0.8f);
    // 0.9 + 0.2 seconds after opening, the message is 0.1 seconds past its delay of 1, so the fade
    // has that much less to run.
    EXPECT_NEAR(SecondsUntilClosed(), ZRKUIMessage::FADE_SECONDS - 0.1f, 0.1f);
}

}  // namespace
