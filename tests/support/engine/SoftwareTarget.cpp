/*
 * Pairs an off-screen SDL surface with a software renderer bound to it; the renderer is destroyed
 * first because it draws into the surface's pixels.
 */
#include "tests/support/engine/SoftwareTarget.h"

#include <gtest/gtest.h>

SoftwareTarget::SoftwareTarget(int width, int height)
    : mSurface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
      mRenderer(mSurface ? SDL_CreateSoftwareRenderer(mSurface) : nullptr) {
    EXPECT_NE(mRenderer, nullptr) << SDL_GetError();
}

SoftwareTarget::~SoftwareTarget() {
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    if (mSurface) SDL_FreeSurface(mSurface);
}
