/*
 * Checks the counting label, the flight of a collected icon and the pop-in of a board by stepping
 * engine frames and reading the nodes in between. A test adds its nodes to the engine's scene,
 * starts one animation and then runs Frames or Seconds to move it on. The callbacks record the
 * state of the scene at the moment they run, which shows the order of landing, callback and
 * cleanup.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "tests/support/engine/EngineFixture.h"
#include "ui/ZRKCommAnimation.h"

namespace {

class ZRKCommAnimationTest : public EngineFixture {
protected:
    platform::Node* Scene() { return platform::Engine::Get().Scene(); }
    platform::Node* Diamond(platform::Node* parent) {
        platform::Node* n = parent->AddChild("Diamond");
        n->AddComponent<platform::Sprite>()->spriteName = "icon_diamond";
        n->localPosition = {10, 20, 0};
        return n;
    }
    // Allows half a unit in x and y, and ignores z.
    static bool Near(platform::Vec3 a, platform::Vec3 b) {
        return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f;
    }
};

TEST_F(ZRKCommAnimationTest, CountingShowsEveryTenthThenCallsBack) {
    auto* label = Scene()->AddChild("Label")->AddComponent<platform::Label>();
    std::vector<std::string> shown;
    int calledAt = -1;
    // The callback stores how many texts had been seen by then, which shows that it came after the
    // last one.
    ZRKCommAnimation::NumScrollAni(label, 16.7f, 25.0f, 0.05f, [&] { calledAt = static_cast<int>(shown.size()); });
    for (int i = 0; i < 400 && calledAt < 0; ++i) {
        // The text is read before the frame runs, so the first entry is what the call itself put
        // on the label. Unchanged texts are skipped.
        if (shown.empty() || shown.back() != label->text) shown.push_back(label->text);
        Frames(1);
    }
    // From 16.8 to 25.0 in tenths makes 82 steps and so 83 texts; the start value 16.7 is not
    // shown.
    ASSERT_EQ(shown.size(), 83u);
    EXPECT_EQ(shown.front(), "16.8");
    EXPECT_EQ(shown[1], "16.9");
    EXPECT_EQ(shown.back(), "25.0");
    EXPECT_EQ(calledAt, 83);
}

TEST_F(ZRKCommAnimationTest, CountingFromTheEndShowsNothingAndNeverCallsBack) {
    auto* label = Scene()->AddChild("Label")->AddComponent<platform::Label>();
    label->text = "keep";
    bool called = false;
    ZRKCommAnimation::NumScrollAni(label, 25.f, 25.f, 0.05f, [&] { called = true; });
    // A start beyond the end behaves like one equal to it: the text stays and no callback comes.
    ZRKCommAnimation::NumScrollAni(label, 30.f, 25.f, 0.05f, [&] { called = true; });
    Seconds(1);
    EXPECT_EQ(label->text, "keep");
    EXPECT_FALSE(called);
}

TEST_F(ZRKCommAnimationTest, AFlightTakesNineSegmentsAndCallsBackAFrameAfterLanding) {
    platform::Node* board = Scene()->AddChild("Board");
    platform::Node* diamond = Diamond(board);
    platform::Vec3 from = diamond->WorldPosition(), to{300, 500, 0};
    bool called = false;
    platform::Vec3 atCallback{};
    size_t childrenInFlight = 0;
    ZRKCommAnimation::CollectEffect(diamond, from, to, 1.f, {250, -200, 0}, [&] {
        called = true;
        // The flying copy is the second child, after the original, and must still exist while the
        // callback runs. One frame later it is gone.
        atCallback = board->Child(1)->WorldPosition();
    });
    Frames(1);
    childrenInFlight = board->ChildCount();
    // The flight is set to one second: just before that the callback must not have run, and at
    // about 1.1 seconds it must have.
    Seconds(0.95f);
    EXPECT_FALSE(called);
    Seconds(0.15f);
    EXPECT_TRUE(called);
    EXPECT_EQ(childrenInFlight, 2u);  // the copy flies, beside the original
    EXPECT_TRUE(Near(atCallback, to));
    Frames(1);
    EXPECT_EQ(board->ChildCount(), 1u);
    EXPECT_TRUE(Near(diamond->WorldPosition(), from));  // the original never moves
}

TEST_F(ZRKCommAnimationTest, AFlightOutOfAScrollListIsDrawnAboveTheListNotClippedByIt) {
    platform::Node* screen = Scene()->AddChild("Screen");
    platform::Node* scroll = screen->AddChild("Scroll");
    auto* panel = scroll->AddComponent<platform::Panel>();
    panel->depth = 7;
    panel->clipWidth = 200;
    panel->clipHeight = 200;
    scroll->localPosition = {-100, 0, 0};
    platform::Node* item = scroll->AddChild("Item");
    platform::Node* diamond = Diamond(item);
    platform::Node* copy = nullptr;
    ZRKCommAnimation::CollectEffect(diamond, diamond->WorldPosition(), {0, 600, 0}, 0.5f, {}, [&] {
        platform::Node* holder = screen->Find("CollectEffectHolder");
        ASSERT_NE(holder, nullptr);
        // The holder is one above the list's depth of 7 and hangs beside the list under the
        // screen, so the clip area of 200 by 200 does not cut off a flight to y = 600.
        EXPECT_EQ(holder->GetComponent<platform::Panel>()->depth, 8);
        copy = holder->Child(0);
        EXPECT_TRUE(Near(copy->WorldPosition(), {0, 600, 0}));
    });
    platform::Node* holder = screen->Find("CollectEffectHolder");
    ASSERT_NE(holder, nullptr);
    // The start is the diamond's place in the world: the list's -100 plus its own 10.
    EXPECT_TRUE(Near(holder->Child(0)->WorldPosition(), {-90, 20, 0}));
    Seconds(0.8f);
    // The pointer only proves that the callback ran. By now the holder has been removed with the
    // copy in it, so the pointer must not be followed.
    EXPECT_NE(copy, nullptr);
    EXPECT_EQ(screen->Find("CollectEffectHolder"), nullptr);
}

TEST_F(ZRKCommAnimationTest, APopInGrowsFromNothingAndSettlesAtFullSize) {
    platform::Node* board = Scene()->AddChild("Board");
    ZRKCommAnimation::CommAppearanceAni(board);
    // The scale is zero as soon as the call returns, so the board does not flash at full size
    // before the first frame.
    EXPECT_EQ(board->localScale.x, 0.f);
    float widest = 0;
    for (int i = 0; i < 45; ++i) {
        Frames(1);
        // Keeps the largest scale seen, because the overshoot beyond 1.1 is over by the time the
        // board has settled at 1.
        widest = std::max(widest, board->localScale.x);
    }
    EXPECT_GT(widest, 1.1f);
    EXPECT_NEAR(board->localScale.x, 1.f, 1e-4);
    EXPECT_NEAR(board->localScale.y, 1.f, 1e-4);
}

}  // namespace
