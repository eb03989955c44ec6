/*
 * Maps linear progress t in 0..1 onto an eased curve that starts at 0 and ends at 1, with no state
 * between calls.
 */
#include "platform/Easing.h"

namespace platform {

float ApplyEase(Ease ease, float t) {
    switch (ease) {
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2 - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::OutCubic: {
        float u = t - 1;
        return u * u * u + 1;
    }
    // Overshoots 1 before settling; at t = 0, u is -1 and the terms cancel to 0.
    case Ease::OutBack: {
        const float s = 1.70158f;
        float u = t - 1;
        return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InBack: {
        const float s = 1.70158f;
        return t * t * ((s + 1) * t - s);
    }
    // Four parabolas meeting at 1; each later one is shifted to its own centre and raised, so its
    // dip is shallower.
    case Ease::OutBounce: {
        if (t < 1 / 2.75f) return 7.5625f * t * t;
        if (t < 2 / 2.75f) {
            t -= 1.5f / 2.75f;
            return 7.5625f * t * t + 0.75f;
        }
        if (t < 2.5f / 2.75f) {
            t -= 2.25f / 2.75f;
            return 7.5625f * t * t + 0.9375f;
        }
        t -= 2.625f / 2.75f;
        return 7.5625f * t * t + 0.984375f;
    }
    default:
        return t;
    }
}

}  // namespace platform
