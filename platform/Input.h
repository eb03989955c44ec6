#pragma once
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Math.h"

namespace platform {

class Node;

// A pointer (mouse or finger) event in design units, origin at the screen centre, y up.
struct PointerEvent {
    enum class Type { Press, Move, Release, Wheel };
    Type type = Type::Move;
    Vec2 position{};
    int pointerId = 0;  // 0 = mouse / first finger
    float wheel = 0;    // wheel steps, positive = up
};

struct KeyEvent {
    // Tools: the makers' key; Erase: the key that deletes the last typed character.
    enum class Key { Back, Screenshot, Tools, Erase, Fullscreen, Other };
    KeyEvent() = default;
    KeyEvent(Key k, bool isDown = true) : key(k), down(isDown) {}  // NOLINT(google-explicit-constructor)
    Key key = Key::Other;
    bool down = true;
    std::string name;  // the key's name as the window reports it ("Escape", "F11", "A")
    bool alt = false;  // an Alt key was held

    // The one mapping from a key's name to what it does, for the window's keys and scripted
    // ones alike: Escape and AC Back go back, F12 takes a screenshot, F10 opens the makers'
    // tools, Backspace erases, F11 and Alt+Return switch fullscreen.
    static KeyEvent Named(std::string name, bool down, bool alt = false);
};

// Routes pointer events to the topmost collider under them and drives the per-node listeners:
// press/release, click (release over the pressed node without a drag), hover, drag and wheel.
class InputSystem {
public:
    void Queue(PointerEvent e) { mQueue.push_back(e); }
    void QueueKey(KeyEvent e) { mKeys.push_back(std::move(e)); }
    // Typed text (UTF-8), for text fields.
    void QueueText(std::string text) { mTexts.push_back(std::move(text)); }
    void Dispatch(Node* scene);

    // The camera's input switch: while off, events are dropped.
    void SetEnabled(bool enabled) { mEnabled = enabled; }
    bool Enabled() const { return mEnabled; }

    // Hit test: the topmost active collider at a world point (nullptr when none).
    Node* Pick(Node* scene, Vec2 world) const;
    Vec2 LastPosition() const { return mLast; }
    bool IsDown() const { return mDown; }
    void Forget(const Node* node);

    // Key handlers (back key, screenshot key), called in registration order.
    std::vector<std::function<void(const KeyEvent&)>> onKey;
    std::vector<std::function<void(const std::string&)>> onText;

    // Distance in design units a press must move before it becomes a drag.
    float mDragThreshold = 8.f;

private:
    void Handle(Node* scene, const PointerEvent& e);

    std::deque<PointerEvent> mQueue;
    std::deque<KeyEvent> mKeys;
    std::deque<std::string> mTexts;
    Node* mPressed = nullptr;
    Node* mHovered = nullptr;
    Node* mDragging = nullptr;
    Vec2 mPressPos{};
    Vec2 mLast{};
    bool mDown = false;
    bool mEnabled = true;
};

}  // namespace platform
