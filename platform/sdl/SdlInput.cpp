/*
 * Sorts each SDL event by type and maps its position through the viewport, or gives nothing when
 * the event has no use here. Touches take their pointer id from FingerId, which holds on to a
 * finger's id until it lifts. The mouse position is kept between calls because wheel events are
 * placed there.
 */
#include "platform/sdl/SdlInput.h"

namespace platform {

int SdlInput::FingerId(SDL_FingerID finger, bool release) {
    auto taken = [&](int id) {
        for (auto& [f, used] : mFingers)
            if (used == id) return true;
        return false;
    };
    auto it = mFingers.find(finger);
    int id = 0;
    if (it != mFingers.end()) {
        id = it->second;
    } else {
        while (taken(id)) ++id;
        mFingers[finger] = id;
    }
    // The id is read before the entry goes, so the release event still carries it. With fingers on
    // 0 and 1, lifting the first frees 0 for the next finger, while the other keeps 1.
    if (release) mFingers.erase(finger);
    return id;
}

std::optional<PointerEvent> SdlInput::Translate(const SDL_Event& e, const Viewport& window, Vec2 windowSize) {
    PointerEvent out;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches arrive as finger events too; the mouse copies SDL makes of them are dropped.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
        out.type = e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Press : PointerEvent::Type::Release;
        out.position = window.ToDesign({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        out.type = PointerEvent::Type::Move;
        out.position = window.ToDesign({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
        break;
    case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        out.type = PointerEvent::Type::Wheel;
        out.position = mMouse;
        out.wheel = e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f);
        return out;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        out.type = e.type == SDL_FINGERDOWN ? PointerEvent::Type::Press
                   : e.type == SDL_FINGERUP ? PointerEvent::Type::Release
                                            : PointerEvent::Type::Move;
        // SDL gives finger coordinates as fractions of the window: 0.5 across a window 800 wide is
        // 400.
        out.position = window.ToDesign({e.tfinger.x * windowSize.x, e.tfinger.y * windowSize.y});
        out.pointerId = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERUP);
        return out;
    default:
        return std::nullopt;
    }
    // Only mouse buttons and motion get here; wheel and finger cases return earlier, so a touch
    // never moves the wheel's position.
    mMouse = out.position;
    return out;
}

}  // namespace platform
