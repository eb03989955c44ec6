/*
 * Queues pointer events against small buttons and checks which listener hears them, how a drag is
 * reported and when a button's handlers run; tweens and reparenting are checked on bare nodes.
 * Queued events do nothing until a frame runs, so a test may queue a whole gesture and then step
 * once, or step between press and release to see the held state. Time passes only through Frames
 * and Seconds.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Tween.h"
#include "platform/ui/ClickAnimation.h"
#include "platform/ui/Collider.h"
#include "platform/ui/EventListener.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "tests/support/engine/EngineFixture.h"

using namespace platform;

namespace {

class InputTest : public EngineFixture {
protected:
    // Each button gets a panel of its own under the scene, so panelDepth alone ranks overlapping
    // buttons. The sprite is 200 by 100, and the tests rely on that extent for their hit points.
    Node* Button(const char* name, int panelDepth, Vec2 at) {
        Node* root = Engine::Get().Scene()->AddChild(std::string(name) + "Panel");
        root->AddComponent<Panel>()->depth = panelDepth;
        Node* b = root->AddChild(name);
        b->localPosition = {at.x, at.y, 0};
        auto* s = b->AddComponent<Sprite>();
        s->width = 200;
        s->height = 100;
        b->AddComponent<Collider>();
        return b;
    }
    void Pointer(PointerEvent::Type t, Vec2 p) { Engine::Get().Input().Queue({t, p}); }
};

}  // namespace

TEST_F(InputTest, ClickGoesToTheTopmostPanelAndOnlyWithoutDrag) {
    Node* low = Button("Low", 1, {0, 0});
    Node* high = Button("High", 5, {50, 0});
    int lowClicks = 0, highClicks = 0;
    low->AddComponent<EventListener>()->onClick.push_back([&] { ++lowClicks; });
    high->AddComponent<EventListener>()->onClick.push_back([&] { ++highClicks; });

    // Low covers x from -100 to 100 and High from -50 to 150. At 60 they overlap and depth 5 wins
    // over 1; at -90 only Low is there.
    Pointer(PointerEvent::Type::Press, {60, 0});
    Pointer(PointerEvent::Type::Release, {60, 0});
    Pointer(PointerEvent::Type::Press, {-90, 0});
    Pointer(PointerEvent::Type::Release, {-90, 0});
    Frames(1);
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks, 1);

    Pointer(PointerEvent::Type::Press, {60, 0});
    // The release at y 40 is still on High, whose half height is 50, so it is the movement that
    // cancels the click and not leaving the button.
    Pointer(PointerEvent::Type::Move, {60, 40});
    Pointer(PointerEvent::Type::Release, {60, 40});
    Frames(1);
    EXPECT_EQ(highClicks, 1);
}

TEST_F(InputTest, DragReportsStartMovesAndEnd) {
    Node* piece = Button("Piece", 1, {0, 0});
    auto* l = piece->AddComponent<EventListener>();
    Vec2 start{}, end{};
    float moved = 0;
    l->onDragStart.push_back([&](Vec2 p) { start = p; });
    l->onDrag.push_back([&](Vec2, Vec2 d) { moved += d.x; });
    l->onDragEnd.push_back([&](Vec2 p) { end = p; });
    Pointer(PointerEvent::Type::Press, {0, 0});
    for (int i = 1; i <= 10; ++i) Pointer(PointerEvent::Type::Move, {i * 10.f, 0});
    Pointer(PointerEvent::Type::Release, {100, 0});
    Frames(1);
    // The start is the press point, not the first move at 10, and the deltas add up to the full
    // 100, so no distance is lost before the drag is recognised.
    EXPECT_EQ(start, (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(moved, 100);
    EXPECT_EQ(end, (Vec2{100, 0}));
}

TEST_F(InputTest, ButtonHandlersRunAfterTheClickAnimation) {
    Node* b = Button("Ok", 1, {0, 0});
    auto* anim = b->AddComponent<ClickAnimation>();
    int done = 0;
    anim->onFinished.push_back([&] { ++done; });
    Pointer(PointerEvent::Type::Press, {0, 0});
    Frames(1);
    EXPECT_LT(b->localScale.x, 1.f);
    Pointer(PointerEvent::Type::Release, {0, 0});
    Frames(1);
    // The release alone runs nothing: the handler waits until the animation has brought the scale
    // back to 1.
    EXPECT_EQ(done, 0);
    Seconds(0.3f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(b->localScale.x, 1.f);
}

TEST_F(InputTest, TweensEaseToTheirTargetAndPingPong) {
    Node* n = Engine::Get().Scene()->AddChild("Moving");
    Tween* t = Tween::MoveTo(n, {100, 50, 0}, 0.5f);
    bool finished = false;
    t->onFinished.push_back([&] { finished = true; });
    Seconds(0.25f);
    EXPECT_GT(n->localPosition.x, 50.f);  // out-quad is past half way at half time
    Seconds(0.3f);
    EXPECT_TRUE(finished);
    EXPECT_FLOAT_EQ(n->localPosition.x, 100);

    Tween* s = Tween::Of(n, Tween::Property::Scale);
    s->from = {1, 1, 1};
    s->to = {2, 2, 1};
    s->duration = 1;
    s->style = Tween::Style::PingPong;
    s->Play();
    // One second leads from 1 to 2 and the next half second comes half way back, to 1.5. The
    // tolerance allows for whole frame steps.
    Seconds(1.5f);
    EXPECT_NEAR(n->localScale.x, 1.5f, 0.05f);
}

TEST_F(InputTest, ReparentingKeepsTheWorldTransformWhenAsked) {
    Node* a = Engine::Get().Scene()->AddChild("A");
    a->localPosition = {100, 50, 0};
    a->localScale = {2, 2, 1};
    Node* b = Engine::Get().Scene()->AddChild("B");
    b->localPosition = {-30, 10, 0};
    b->localScale = {0.5f, 0.5f, 1};
    Node* piece = a->AddChild("Piece");
    piece->localPosition = {10, 0, 0};
    Vec3 before = piece->WorldPosition();
    // The piece is at (120, 50) in the world, as 100 + 2 * 10 and 50. To stay there under B its
    // local position has to become (300, 80): (120 + 30) / 0.5 and (50 - 10) / 0.5.
    piece->SetParent(b, true);
    EXPECT_NEAR(piece->WorldPosition().x, before.x, 1e-3);
    EXPECT_NEAR(piece->WorldPosition().y, before.y, 1e-3);
    EXPECT_NEAR(piece->WorldMatrix().ScaleX(), 2.f, 1e-4);  // world scale kept: 0.5 * 4
    EXPECT_NEAR(piece->localScale.x, 4.f, 1e-4);
}
