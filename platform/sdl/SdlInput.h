#pragma once
#include <SDL.h>

#include <optional>
#include <unordered_map>

#include "platform/Input.h"
#include "platform/draw/Viewport.h"

namespace platform {

// Mouse, wheel and touch events of a window as pointer events in design units. Fingers get
// the smallest free pointer id, so the first finger acts like the mouse.
class SdlInput {
public:
    // `window` fits the design into the window's size in SDL's window coordinates.
    std::optional<PointerEvent> Translate(const SDL_Event& event, const Viewport& window, Vec2 windowSize);

private:
    int FingerId(SDL_FingerID finger, bool release);

    std::unordered_map<SDL_FingerID, int> mFingers;
    Vec2 mMouse{};  // last mouse position in design units, where the wheel applies
};

}  // namespace platform
