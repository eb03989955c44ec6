/*
 * Maps between design units and pixels with the scale and centre that Fit stores, so Fit must run
 * again when the output's size changes.
 */
#include "platform/draw/Viewport.h"

#include <algorithm>

#include "platform/Engine.h"

namespace platform {

void Viewport::Fit(float pixelWidth, float pixelHeight) {
    // The floor keeps ToDesign from dividing by zero when the output has no size.
    mScale = std::max(std::min(pixelWidth / DESIGN_WIDTH, pixelHeight / DESIGN_HEIGHT), 1e-6f);
    mCentre = {pixelWidth * 0.5f, pixelHeight * 0.5f};
    mHalf = {DESIGN_WIDTH * 0.5f * mScale, DESIGN_HEIGHT * 0.5f * mScale};
}

Vec2 Viewport::ToPixels(Vec2 design) const { return {mCentre.x + design.x * mScale, mCentre.y - design.y * mScale}; }

Vec2 Viewport::ToDesign(Vec2 pixels) const {
    return {(pixels.x - mCentre.x) / mScale, (mCentre.y - pixels.y) / mScale};
}

}  // namespace platform
