#pragma once
#include <functional>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace platform {

class Panel;

// A clipping view (the Panel on its node, clipW x clipH) that moves its content, its direct
// children, along one axis: by mouse or finger drag with momentum after release, by the wheel,
// and back inside the content's bounds with a spring. Centring components and list helpers
// steer it through SpringTo / SetOffset and listen to its notifications.
class ScrollView : public Behaviour {
public:
    enum class Movement { Horizontal, Vertical };
    struct Bounds {
        float l = 0, b = 0, r = 0, t = 0;
        bool empty = true;
    };

    Movement movement = Movement::Vertical;
    float momentumDamping = 5.f;  // 1/s: how fast a flick slows down
    float springStrength = 13.f;  // 1/s: how fast the content returns inside its bounds
    float wheelStep = 110.f;      // design units per wheel step
    bool restrictWithinPanel = true;

    std::vector<std::function<void()>> onDragStarted;
    std::vector<std::function<void()>> onDragFinished;   // the finger or button let go
    std::vector<std::function<void()>> onStoppedMoving;  // momentum and springs came to rest
    std::vector<std::function<void()>> onMoved;          // the content moved (clipping moved)
    // Replaces the wheel's scrolling when set (pagers turn one page per step).
    std::function<void(float)> wheelOverride;

    void Awake() override;
    void Update(float dt) override;

    // Input; routers call these for drags that start on items.
    void Press(bool down);
    void Drag(Vec2 worldDelta);
    void Scroll(float steps);
    bool IsMoving() const;
    // Along the axis, design units per second (the flick after a release).
    float Velocity() const { return mVelocity; }

    // The content's displacement since set-up, in the view's space.
    Vec2 Offset() const { return mOffset; }
    void SetOffset(Vec2 offset);
    // Ends any flick or spring where the content is now.
    void StopMoving();
    void MoveRelative(Vec2 delta);
    // Glides the content to `offset`; `onDone` runs when it arrives (not when interrupted).
    void SpringTo(Vec2 offset, float strength, std::function<void()> onDone = {});
    // Moves so `localPoint` (view space) sits at the view's centre, then back inside the bounds.
    void CenterOnPoint(Vec2 localPoint);
    // Puts the content inside its bounds at once.
    void RestrictWithinBounds();
    // The shift that would bring the content inside the view (zero when it is inside).
    Vec2 ConstrainDelta();

    // Content bounds in the view's space, cached; call after adding or laying out content.
    Bounds ContentBounds();
    void InvalidateBounds();
    // Makes each page (a child of the content) that lies wholly outside the view's clip dormant,
    // and the others awake, so a page's behaviours run as soon as any part of it may show; the
    // draw and hit-test walks skip dormant pages. Runs after every move, at every update and on
    // each walk; the pages' bounds are cached with the content's.
    void Cull();
    Vec2 ViewSize();
    // The clipping panel on the view's node.
    Panel* GetPanel();
    // The scroll view among `node` and its ancestors, or nullptr.
    static ScrollView* Find(Node* node);

private:
    float Axis(Vec2 v) const { return movement == Movement::Horizontal ? v.x : v.y; }
    Vec2 OnAxis(float v) const { return movement == Movement::Horizontal ? Vec2{v, 0} : Vec2{0, v}; }
    void Notify(std::vector<std::function<void()>>& handlers);
    // The widgets and box colliders of `root` and below, in `space`'s local coordinates.
    static void AddBounds(Bounds& bounds, Node* root, const Node* space);

    Panel* mPanel = nullptr;
    Vec2 mOffset{};
    float mVelocity = 0;   // design units per second along the axis
    float mFrameDrag = 0;  // dragged this frame
    float mSinceDrag = 0;  // seconds since the last drag movement
    bool mPressed = false;
    bool mDragging = false;
    bool mMoving = false;  // something moved since the last rest
    bool mSpring = false;
    Vec2 mSpringTarget{};
    float mSpringStrength = 0;
    std::function<void()> mSpringDone;
    Bounds mBounds;  // cached at mBoundsOffset
    Vec2 mBoundsOffset{};
    bool mBoundsValid = false;
    struct Page {
        const Node* node = nullptr;  // none: to be measured
        Bounds box;                  // in its content's space
    };
    std::vector<Page> mPages;  // content by content, in hierarchy order
};

}  // namespace platform
