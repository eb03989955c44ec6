/*
 * Feeds hand-built SDL events through SdlInput::Translate and checks the pointer event that comes
 * out, or that none does. The builders Mouse and Finger fill the union member that matches the
 * event type, and Feed passes the event on with the fixture's viewport and window size. A test
 * sends its events through one SdlInput, so their order matters: the wheel takes its position from
 * the mouse event before it, and a new finger's id depends on which fingers are still down.
 */
#include <gtest/gtest.h>

#include "platform/sdl/SdlInput.h"

using platform::PointerEvent;

namespace {

SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
        e.button.x = x, e.button.y = y, e.button.button = button, e.button.which = which;
    }
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
}

}  // namespace

class SdlInputTest : public ::testing::Test {
protected:
    // A wide window: the design sits in the middle with bars of 116 on each side.
    void SetUp() override { mFit.Fit(mSize.x, mSize.y); }
    std::optional<PointerEvent> Feed(const SDL_Event& e) { return mInput.Translate(e, mFit, mSize); }

    platform::Vec2 mSize{1000, 1364};
    platform::Viewport mFit;
    platform::SdlInput mInput;
};

TEST_F(SdlInputTest, MouseBecomesPointerEventsInDesignUnits) {
    auto press = Feed(Mouse(SDL_MOUSEBUTTONDOWN, 500, 682));
    ASSERT_TRUE(press);
    EXPECT_EQ(press->type, PointerEvent::Type::Press);
    EXPECT_EQ(press->position, (platform::Vec2{0, 0}));
    // Window y runs down from the top left, while design units have their origin in the middle and
    // y up. The design is 1000 - 2 * 116 = 768 wide, so window (116, 0) becomes (116 - 500, 682 -
    // 0) = (-384, 682).
    auto move = Feed(Mouse(SDL_MOUSEMOTION, 116, 0));
    ASSERT_TRUE(move);
    EXPECT_EQ(move->type, PointerEvent::Type::Move);
    EXPECT_EQ(move->position, (platform::Vec2{-384, 682}));
    EXPECT_EQ(Feed(Mouse(SDL_MOUSEBUTTONUP, 884, 1364))->position, (platform::Vec2{384, -682}));

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 2;
    auto w = Feed(wheel);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->type, PointerEvent::Type::Wheel);
    EXPECT_FLOAT_EQ(w->wheel, 2);
    EXPECT_EQ(w->position, (platform::Vec2{384, -682}));  // where the mouse was last

    // Other buttons, and the mouse copies SDL makes of touches, are not pointers.
    EXPECT_FALSE(Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)));
    EXPECT_FALSE(Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
    // The motion branch of Mouse ignores the button, so the 0 only fills the slot before the
    // device id.
    EXPECT_FALSE(Feed(Mouse(SDL_MOUSEMOTION, 10, 10, 0, SDL_TOUCH_MOUSEID)));
}

TEST_F(SdlInputTest, FingersGetTheSmallestFreeId) {
    auto first = Feed(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->pointerId, 0);
    EXPECT_EQ(first->type, PointerEvent::Type::Press);
    EXPECT_NEAR(first->position.Length(), 0, 1e-3);
    EXPECT_EQ(Feed(Finger(SDL_FINGERDOWN, 91, 0.2f, 0.2f))->pointerId, 1);
    // SDL gives finger positions as fractions of the window: 0.116 * 1000 = 116, the design's left
    // edge, hence x -384.
    auto moved = Feed(Finger(SDL_FINGERMOTION, 91, 0.116f, 0.f));
    EXPECT_EQ(moved->pointerId, 1);
    EXPECT_EQ(moved->type, PointerEvent::Type::Move);
    EXPECT_NEAR(moved->position.x, -384, 0.01);
    EXPECT_NEAR(moved->position.y, 682, 0.01);
    EXPECT_EQ(Feed(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f))->type, PointerEvent::Type::Release);
    EXPECT_EQ(Feed(Finger(SDL_FINGERDOWN, 12, 0.5f, 0.5f))->pointerId, 0);  // freed by the release
    EXPECT_EQ(Feed(Finger(SDL_FINGERUP, 91, 0.5f, 0.5f))->pointerId, 1);
}
