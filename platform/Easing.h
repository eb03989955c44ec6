/*
 * Names the easing curves and the function that evaluates them.
 */
#pragma once

namespace platform {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack, OutBounce, InBack, OutCubic };

float ApplyEase(Ease ease, float t);

}  // namespace platform
