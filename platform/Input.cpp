/*
 * Turns queued keys, text and pointer events into handler calls. Dispatch empties the three queues
 * in that order and passes pointer events to Handle, which uses Pick to find the node under the
 * pointer and ListenerFor to climb from it to the nearest listener interested in that kind of
 * event. mPressed, mDragging and mDown carry a press across events and frames, so a drag keeps
 * going to the node that took it even when the pointer leaves it.
 */
#include "platform/Input.h"

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/ui/Collider.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/EventListener.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Widget.h"

namespace platform {
namespace {

// The nearest listener at or above `n` that `wants` the event.
template <typename Pred>
EventListener* ListenerFor(Node* n, Pred wants) {
    for (; n; n = n->Parent())
        if (auto* l = n->GetComponent<EventListener>(); l && l->Enabled() && wants(*l)) return l;
    return nullptr;
}

template <typename... A, typename... B>
void Fire(std::vector<std::function<void(A...)>>& handlers, B&&... args) {
    auto copy = handlers;  // a handler may change the list
    for (auto& h : copy) h(args...);
}

}  // namespace

Node* InputSystem::Pick(Node* scene, Vec2 world) const {
    Node* best = nullptr;
    DrawKey bestKey;
    WalkActive(scene, [&](Node* n, const Panel* panel, const Panel* clip, int order) {
        auto* c = n->GetComponent<Collider>();
        if (!c || !c->Enabled() || !InsideClip(clip, world.x, world.y) || !c->ContainsWorld(world)) return;
        const Widget* w = n->GetComponent<Widget>();
        // A collider depth of 0 counts as unset and falls back to the widget's: a collider at 0 on
        // a widget at depth 5 competes as 5.
        DrawKey key{panel ? panel->depth : 0, c->depth ? c->depth : (w ? w->depth : 0), order};
        if (!best || bestKey < key) {
            best = n;
            bestKey = key;
        }
    });
    return best;
}

// These are raw pointers, so a node must be forgotten before it is freed. mDown stays set; the
// release that follows finds no pressed node and makes no click.
void InputSystem::Forget(const Node* node) {
    if (mPressed == node) mPressed = nullptr;
    if (mHovered == node) mHovered = nullptr;
    if (mDragging == node) mDragging = nullptr;
}

void InputSystem::Dispatch(Node* scene) {
    while (!mKeys.empty()) {
        KeyEvent k = mKeys.front();
        mKeys.pop_front();
        auto handlers = onKey;
        for (auto& h : handlers) Engine::Guard("key", [&] { h(k); });
    }
    while (!mTexts.empty()) {
        std::string text = mTexts.front();
        mTexts.pop_front();
        auto handlers = onText;
        for (auto& h : handlers) Engine::Guard("text", [&] { h(text); });
    }
    while (!mQueue.empty()) {
        PointerEvent e = mQueue.front();
        mQueue.pop_front();
        // Tested for each event, so a handler that switches input off also drops the pointer
        // events queued behind it. Keys and text are still delivered.
        if (!mEnabled) {
            // Input switched off: a press in progress ends without a click.
            mDown = false;
            mPressed = mDragging = nullptr;
            continue;
        }
        Engine::Guard("pointer", [&] { Handle(scene, e); });
    }
}

void InputSystem::Handle(Node* scene, const PointerEvent& e) {
    Vec2 delta = e.position - mLast;
    mLast = e.position;
    switch (e.type) {
    case PointerEvent::Type::Press: {
        mDown = true;
        mPressPos = e.position;
        mDragging = nullptr;
        mPressed = Pick(scene, e.position);
        if (auto* l = ListenerFor(mPressed, [](auto& c) { return !c.onPress.empty(); })) Fire(l->onPress, true);
        break;
    }
    case PointerEvent::Type::Move: {
        // Hover changes only while nothing is pressed, and the node being left is told before the
        // one being entered.
        if (!mDown) {
            Node* over = Pick(scene, e.position);
            if (over != mHovered) {
                if (auto* l = ListenerFor(mHovered, [](auto& c) { return !c.onHover.empty(); }))
                    Fire(l->onHover, false);
                mHovered = over;
                if (auto* l = ListenerFor(mHovered, [](auto& c) { return !c.onHover.empty(); })) Fire(l->onHover, true);
            }
            break;
        }
        if (!mDragging && mPressed && (e.position - mPressPos).Length() > mDragThreshold) {
            auto* l = ListenerFor(mPressed, [](auto& c) { return c.HandlesDrag(); });
            if (l) {
                mDragging = l->GetNode();
                Fire(l->onDragStart, mPressPos);
                // The first drag step covers the whole way from the press, so the dragged content
                // does not lag by the threshold. Pressing at x = 0 and moving to 5, then 10,
                // starts the drag at 10 with a delta of 10, not 5.
                delta = e.position - mPressPos;
            }
        }
        if (mDragging)
            if (auto* l = mDragging->GetComponent<EventListener>()) Fire(l->onDrag, e.position, delta);
        break;
    }
    case PointerEvent::Type::Release: {
        if (!mDown) break;
        mDown = false;
        Node* pressed = mPressed;
        Node* dragged = mDragging;
        // Cleared before any handler runs, so handlers see the press as already over.
        mPressed = mDragging = nullptr;
        if (dragged)
            if (auto* l = dragged->GetComponent<EventListener>()) Fire(l->onDragEnd, e.position);
        if (auto* l = ListenerFor(pressed, [](auto& c) { return !c.onPress.empty(); })) Fire(l->onPress, false);
        // A release beyond the threshold is no click, even when no listener took the drag.
        bool moved = (e.position - mPressPos).Length() > mDragThreshold;
        if (pressed && !dragged && !moved) {
            Node* over = Pick(scene, e.position);
            // Releasing over a descendant of the pressed node still counts as a click on it.
            if (over == pressed || (over && pressed->IsAncestorOf(over)))
                if (auto* l = ListenerFor(pressed, [](auto& c) { return !c.onClick.empty(); })) Fire(l->onClick);
        }
        break;
    }
    case PointerEvent::Type::Wheel: {
        Node* over = Pick(scene, e.position);
        if (auto* l = ListenerFor(over, [](auto& c) { return !c.onScroll.empty(); })) Fire(l->onScroll, e.wheel);
        break;
    }
    }
}

}  // namespace platform
