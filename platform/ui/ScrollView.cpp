#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/ui/Collider.h"
#include "platform/ui/EventListener.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Widget.h"

namespace platform {

namespace {

// A flick slower than this (units per second) ends; a spring closer than this snaps.
constexpr float kRestSpeed = 8.f;
constexpr float kRestDistance = 0.5f;
// Letting go after holding still this long throws nothing.
constexpr float kHoldStill = 0.1f;

const bool kRegistered = [] {
    Resources::RegisterComponent("ScrollView", [](Node* n, const Resources::Json& j) {
        auto* sv = n->AddComponent<ScrollView>();
        sv->movement = j.value("movement", std::string("Vertical")) == "Horizontal" ? ScrollView::Movement::Horizontal
                                                                                    : ScrollView::Movement::Vertical;
        sv->restrictWithinPanel = j.value("restrict", true);
    });
    return true;
}();

void Grow(ScrollView::Bounds& b, Vec2 p) {
    if (b.empty) {
        b = {p.x, p.y, p.x, p.y, false};
        return;
    }
    b.l = std::min(b.l, p.x);
    b.r = std::max(b.r, p.x);
    b.b = std::min(b.b, p.y);
    b.t = std::max(b.t, p.y);
}

}  // namespace

void ScrollView::Awake() {
    (void)kRegistered;
    auto* l = GetNode()->GetOrAddComponent<EventListener>();
    l->onPress.push_back([this](bool down) { Press(down); });
    l->onDragStart.push_back([this](Vec2) { Press(true); });
    l->onDrag.push_back([this](Vec2, Vec2 delta) { Drag(delta); });
    l->onDragEnd.push_back([this](Vec2) { Press(false); });
    l->onScroll.push_back([this](float steps) { Scroll(steps); });
}

void ScrollView::Notify(std::vector<std::function<void()>>& handlers) {
    auto copy = handlers;  // a handler may subscribe others
    for (auto& h : copy) h();
}

void ScrollView::Press(bool down) {
    if (down) {
        // Catching a moving list stops it where it is.
        mVelocity = 0;
        mSpring = false;
        mSpringDone = nullptr;
        if (!mPressed) {
            mPressed = true;
            mSinceDrag = 0;
            mFrameDrag = 0;
        }
        return;
    }
    if (!mPressed) return;
    mPressed = false;
    if (mSinceDrag > kHoldStill) mVelocity = 0;
    if (mDragging) {
        mDragging = false;
        Notify(onDragFinished);
    }
}

void ScrollView::Drag(Vec2 worldDelta) {
    if (!mPressed) Press(true);
    if (!mDragging) {
        mDragging = true;
        Notify(onDragStarted);
    }
    Affine m = GetNode()->WorldMatrix();
    Vec2 local{worldDelta.x / std::max(m.ScaleX(), 1e-6f), worldDelta.y / std::max(m.ScaleY(), 1e-6f)};
    float d = Axis(local);
    if (restrictWithinPanel) {
        // Past the edge the content follows the finger at half speed, so the end is felt.
        float outside = Axis(ConstrainDelta());
        if (outside != 0 && (outside > 0) != (d > 0)) d *= 0.5f;
    }
    MoveRelative(OnAxis(d));
    mFrameDrag += d;
    mSinceDrag = 0;
}

void ScrollView::Scroll(float steps) {
    if (wheelOverride) {
        wheelOverride(steps);
        return;
    }
    // Wheel up shows what lies above (vertical) or to the left (horizontal).
    float d = (movement == Movement::Vertical ? -steps : steps) * wheelStep;
    mSpring = false;
    mVelocity += d * momentumDamping;  // a flick that travels about d
    mMoving = true;
}

bool ScrollView::IsMoving() const { return mMoving || mSpring || mVelocity != 0 || mPressed; }

void ScrollView::SetOffset(Vec2 offset) { MoveRelative(offset - mOffset); }

void ScrollView::StopMoving() {
    mVelocity = 0;
    mSpring = false;
    mSpringDone = nullptr;
}

void ScrollView::MoveRelative(Vec2 delta) {
    if (delta.x == 0 && delta.y == 0) return;
    Node* n = GetNode();
    for (size_t i = 0; i < n->ChildCount(); ++i) {
        Node* c = n->Child(i);
        c->localPosition.x += delta.x;
        c->localPosition.y += delta.y;
    }
    mOffset = mOffset + delta;
    mMoving = true;
    Notify(onMoved);
    Cull();  // after the handlers, which may lay the content out again
}

void ScrollView::SpringTo(Vec2 offset, float strength, std::function<void()> onDone) {
    mVelocity = 0;
    mSpring = true;
    mSpringTarget = offset;
    mSpringStrength = strength;
    mSpringDone = std::move(onDone);
}

void ScrollView::CenterOnPoint(Vec2 localPoint) {
    MoveRelative(OnAxis(-Axis(localPoint)));
    if (restrictWithinPanel) RestrictWithinBounds();
}

void ScrollView::RestrictWithinBounds() { MoveRelative(ConstrainDelta()); }

Panel* ScrollView::GetPanel() {
    if (!mPanel) mPanel = GetNode()->GetComponent<Panel>();
    return mPanel;
}

Vec2 ScrollView::ViewSize() {
    Panel* p = GetPanel();
    return p ? Vec2{p->clipWidth, p->clipHeight} : Vec2{};
}

Vec2 ScrollView::ConstrainDelta() {
    Bounds b = ContentBounds();
    if (b.empty) return {};
    Vec2 half = ViewSize() * 0.5f;
    if (movement == Movement::Horizontal) {
        // Content narrower than the view sits at its left edge.
        if (b.r - b.l <= 2 * half.x || b.l > -half.x) return {-half.x - b.l, 0};
        if (b.r < half.x) return {half.x - b.r, 0};
        return {};
    }
    // Content shorter than the view sits at its top.
    if (b.t - b.b <= 2 * half.y || b.t < half.y) return {0, half.y - b.t};
    if (b.b > -half.y) return {0, -half.y - b.b};
    return {};
}

void ScrollView::AddBounds(Bounds& bounds, Node* root, const Node* space) {
    auto addRect = [&](Node* n, float l, float b, float r, float t) {
        for (Vec2 corner : {Vec2{l, b}, Vec2{r, b}, Vec2{l, t}, Vec2{r, t}})
            Grow(bounds, space->WorldToLocal(n->LocalToWorld(corner)));
    };
    for (auto* w : root->GetComponentsInChildren<Widget>(false)) {
        float l, b, r, t;
        w->LocalRect(l, b, r, t);
        addRect(w->GetNode(), l, b, r, t);
    }
    // Box colliders stand for the full cell of an item or page, art or not.
    for (auto* c : root->GetComponentsInChildren<Collider>(false))
        if (c->points.empty() && c->width > 0 && c->height > 0)
            addRect(c->GetNode(), -c->width / 2, -c->height / 2, c->width / 2, c->height / 2);
}

ScrollView::Bounds ScrollView::ContentBounds() {
    Node* self = GetNode();
    if (!mBoundsValid) {
        mBounds = {};
        mBoundsOffset = mOffset;
        for (size_t i = 0; i < self->ChildCount(); ++i)
            if (self->Child(i)->ActiveSelf()) AddBounds(mBounds, self->Child(i), self);
        mBoundsValid = true;
    }
    Bounds b = mBounds;
    Vec2 shift = mOffset - mBoundsOffset;
    b.l += shift.x;
    b.r += shift.x;
    b.b += shift.y;
    b.t += shift.y;
    return b;
}

void ScrollView::InvalidateBounds() {
    mBoundsValid = false;
    mPages.clear();
    // A layout may bring a page into view: awake until the next cull looks.
    Node* self = GetNode();
    for (size_t i = 0; i < self->ChildCount(); ++i)
        for (size_t j = 0; j < self->Child(i)->ChildCount(); ++j) self->Child(i)->Child(j)->SetDormant(false);
}

void ScrollView::Cull() {
    const Vec2 half = ViewSize() * 0.5f;
    const bool clips = half.x > 0 && half.y > 0;
    // Whether a box in the content's space misses the clip.
    auto outside = [&](const Affine& toView, const Bounds& box) {
        if (box.empty) return false;
        Bounds inView;
        for (Vec2 corner : {Vec2{box.l, box.b}, Vec2{box.r, box.b}, Vec2{box.l, box.t}, Vec2{box.r, box.t}})
            Grow(inView, toView.Apply(corner));
        return inView.r < -half.x || inView.l > half.x || inView.t < -half.y || inView.b > half.y;
    };
    Node* self = GetNode();
    size_t k = 0;
    for (size_t i = 0; i < self->ChildCount(); ++i) {
        Node* content = self->Child(i);
        const Affine toView = content->LocalMatrix();
        for (size_t j = 0; j < content->ChildCount(); ++j) {
            Node* page = content->Child(j);
            if (k == mPages.size()) mPages.emplace_back();
            Page& entry = mPages[k++];
            if (!clips || !page->ActiveSelf() || page->Destroying()) {
                entry.node = nullptr;  // measured once it shows
                page->SetDormant(false);
                continue;
            }
            if (entry.node != page) {
                entry = {page, {}};
                AddBounds(entry.box, page, content);
            }
            page->SetDormant(outside(toView, entry.box));
        }
    }
    mPages.resize(k);
}

void ScrollView::Update(float dt) {
    Cull();  // the content may have been moved or laid out since the last look
    if (dt <= 0) return;
    if (mPressed) {
        // The release speed is the recent drag speed, smoothed over a few frames.
        mVelocity = mVelocity * 0.4f + mFrameDrag / dt * 0.6f;
        mFrameDrag = 0;
        mSinceDrag += dt;
        return;
    }
    if (mSpring) {
        Vec2 diff = mSpringTarget - mOffset;
        if (diff.Length() <= kRestDistance) {
            SetOffset(mSpringTarget);
            mSpring = false;
            auto done = std::move(mSpringDone);
            mSpringDone = nullptr;
            if (done) done();
        } else {
            MoveRelative(diff * (1.f - std::exp(-mSpringStrength * dt)));
        }
        return;
    }
    if (mVelocity != 0) {
        MoveRelative(OnAxis(mVelocity * dt));
        mVelocity *= std::exp(-momentumDamping * dt);
        if (std::abs(mVelocity) < kRestSpeed) mVelocity = 0;
    }
    Vec2 back = restrictWithinPanel ? ConstrainDelta() : Vec2{};
    if (back.Length() > kRestDistance) {
        // Past an edge: the flick dies quickly and the spring pulls the content back.
        if ((Axis(back) > 0) != (mVelocity > 0)) mVelocity *= std::exp(-20.f * dt);
        MoveRelative(back * (1.f - std::exp(-springStrength * dt)));
        return;
    }
    if (back.x != 0 || back.y != 0) MoveRelative(back);
    if (mMoving && mVelocity == 0) {
        mMoving = false;
        Notify(onStoppedMoving);
    }
}

ScrollView* ScrollView::Find(Node* node) {
    for (; node; node = node->Parent())
        if (auto* sv = node->GetComponent<ScrollView>()) return sv;
    return nullptr;
}

}  // namespace platform
