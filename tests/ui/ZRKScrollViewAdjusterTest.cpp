#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/ui/Collider.h"
#include "platform/ui/EventListener.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "tests/support/engine/EngineFixture.h"
#include "ui/ZRKScrollViewAdjuster.h"

namespace {

using Movement = platform::ScrollView::Movement;
using Type = platform::PointerEvent::Type;

// A 400 x 300 view over 1200 x 1200 of content, centred so it can travel 400 either way, and
// a piece that follows the finger over it.
class ZRKScrollViewAdjusterTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::Node* scene = platform::Engine::Get().Scene();
        platform::Node* view = scene->AddChild("View");
        auto* panel = view->AddComponent<platform::Panel>();
        panel->clipWidth = 400;
        panel->clipHeight = 300;
        mScroll = view->AddComponent<platform::ScrollView>();
        mContent = view->AddChild("Content")->AddComponent<platform::Sprite>();
        mContent->width = mContent->height = 1200;

        mPiece = scene->AddChild("Piece");
        auto* c = mPiece->AddComponent<platform::Collider>();
        c->width = c->height = 40;
        auto* adjuster = mPiece->AddComponent<ZRKScrollViewAdjuster>();
        adjuster->Setup(mScroll);
        auto* l = mPiece->AddComponent<platform::EventListener>();
        l->onPress.push_back([adjuster](bool down) { adjuster->OnPress(down); });
        l->onDrag.push_back([this](platform::Vec2, platform::Vec2 delta) {
            mPiece->localPosition.x += delta.x;
            mPiece->localPosition.y += delta.y;
        });
    }
    // Picks the piece up at the view's centre and carries it to `to`, without letting go.
    void CarryTo(platform::Vec2 to) {
        mPiece->localPosition = {0, 0, 0};
        Pointer(Type::Press, {0, 0});
        for (int i = 1; i <= 4; ++i) Pointer(Type::Move, to * (static_cast<float>(i) / 4));
    }
    void Pointer(Type type, platform::Vec2 at) {
        platform::Engine::Get().Input().Queue({type, at});
        Frames(1);
    }
    platform::ScrollView* mScroll = nullptr;
    platform::Sprite* mContent = nullptr;
    platform::Node* mPiece = nullptr;
};

}  // namespace

TEST_F(ZRKScrollViewAdjusterTest, AHeldPieceNearAnEdgeScrollsTheViewTowardsIt) {
    const float corner = 10.f * 171.f / std::hypot(171.f, 121.f);  // the sideways share of a step
    struct Case {
        const char* name;
        Movement movement;
        platform::Vec2 to;        // the view is 400 x 300 around the origin
        platform::Vec2 perFrame;  // how the content moves each frame
    };
    const std::vector<Case> cases = {
        {"31 from the right edge", Movement::Horizontal, {169, 0}, {0, 0}},
        {"29 from the right edge", Movement::Horizontal, {171, 0}, {-10, 0}},
        {"past the left edge", Movement::Horizontal, {-230, 0}, {10, 0}},
        {"near the top of a sideways view", Movement::Horizontal, {0, 121}, {0, 0}},
        {"near a corner of a sideways view", Movement::Horizontal, {171, 121}, {-corner, 0}},
        {"31 from the top", Movement::Vertical, {0, 119}, {0, 0}},
        {"29 from the top", Movement::Vertical, {0, 121}, {0, -10}},
        {"29 from the bottom", Movement::Vertical, {0, -121}, {0, 10}},
        {"near the side of an up-and-down view", Movement::Vertical, {171, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mScroll->movement = c.movement;
        mScroll->SetOffset({0, 0});
        CarryTo(c.to);
        platform::Vec2 before = mScroll->Offset();
        Frames(3);
        platform::Vec2 moved = mScroll->Offset() - before;
        EXPECT_NEAR(moved.x, 3 * c.perFrame.x, 0.01f);
        EXPECT_NEAR(moved.y, 3 * c.perFrame.y, 0.01f);

        // Let go and it stays where it is.
        Pointer(Type::Release, c.to);
        before = mScroll->Offset();
        Frames(3);
        EXPECT_EQ(mScroll->Offset().x, before.x);
        EXPECT_EQ(mScroll->Offset().y, before.y);
    }
}

TEST_F(ZRKScrollViewAdjusterTest, TheViewStopsAtTheEndOfItsContent) {
    mScroll->movement = Movement::Horizontal;
    CarryTo({171, 0});
    Frames(60);  // 400 units of room at 10 a frame
    EXPECT_FLOAT_EQ(mScroll->Offset().x, -400.f);
    Pointer(Type::Release, {171, 0});

    // Content that fits in the view has nowhere to go.
    mContent->width = 300;
    mScroll->InvalidateBounds();
    Seconds(2.f);  // the view's own spring settles it at its left edge
    float rest = mScroll->Offset().x;
    CarryTo({-171, 0});
    Frames(3);
    EXPECT_EQ(mScroll->Offset().x, rest);
}
