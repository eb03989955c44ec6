#pragma once
#include <SDL.h>

// An ARGB8888 surface with SDL's software renderer drawing onto it: what the drawing tests
// make textures with and draw on. Both go with it.
class SoftwareTarget {
public:
    SoftwareTarget(int width, int height);
    ~SoftwareTarget();
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    SDL_Surface* Surface() const { return mSurface; }
    SDL_Renderer* Renderer() const { return mRenderer; }

private:
    SDL_Surface* mSurface;
    SDL_Renderer* mRenderer;
};
