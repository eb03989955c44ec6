#pragma once
#include "platform/Math.h"

namespace platform {

// Fits the portrait design into an output of pixels: one uniform scale, centred. A wider output
// shows more of the scene on both sides; a narrower one shows the design in a band, with strips
// above and below for the screen masks to cover. Design space has its origin at the centre and
// y up; pixels have theirs at the top-left corner and y down.
class Viewport {
public:
    void Fit(float pixelWidth, float pixelHeight);

    float Scale() const { return mScale; }  // pixels per design unit
    Vec2 ToPixels(Vec2 design) const;
    Vec2 ToDesign(Vec2 pixels) const;
    // The design rectangle in pixels: left, top, width, height.
    float Left() const { return mCentre.x - mHalf.x; }
    float Top() const { return mCentre.y - mHalf.y; }
    float Width() const { return 2 * mHalf.x; }
    float Height() const { return 2 * mHalf.y; }
    Vec2 Output() const { return {2 * mCentre.x, 2 * mCentre.y}; }  // in pixels

private:
    float mScale = 1;
    Vec2 mCentre{};
    Vec2 mHalf{};
};

}  // namespace platform
