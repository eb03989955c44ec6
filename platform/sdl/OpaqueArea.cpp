/*
 * Finds a rectangle of fully opaque pixels and returns it as fractions of the surface's size, or
 * all zeros when it has none to offer. Of() narrows the whole surface from its edges, checks the
 * inside through AlphaReader, then insets the result by one texel.
 */
#include "platform/sdl/OpaqueArea.h"

namespace platform {
namespace {

// Reads pixels as 32-bit values, so the surface must have four bytes per pixel and be locked if it
// needs locking. Ranges exclude their end.
class AlphaReader {
public:
    explicit AlphaReader(SDL_Surface* s) : mSurface(s) {}
    bool Opaque(int x, int y) const {
        auto* row = static_cast<const Uint8*>(mSurface->pixels) + y * mSurface->pitch;
        Uint32 px = reinterpret_cast<const Uint32*>(row)[x];
        return (px & mSurface->format->Amask) == mSurface->format->Amask;
    }
    bool Row(int y, int x0, int x1) const {
        for (int x = x0; x < x1; ++x)
            if (!Opaque(x, y)) return false;
        return true;
    }
    bool Column(int x, int y0, int y1) const {
        for (int y = y0; y < y1; ++y)
            if (!Opaque(x, y)) return false;
        return true;
    }

private:
    SDL_Surface* mSurface;
};

}  // namespace

SDL_FRect OpaqueArea::Of(SDL_Surface* surface) {
    const SDL_FRect none{0, 0, 0, 0};
    if (!surface || surface->w <= 0 || surface->h <= 0) return none;
    if (surface->format->Amask == 0) return {0, 0, 1, 1};
    if (surface->format->BytesPerPixel != 4) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        // The copy has four bytes per pixel, so this goes only one level deep.
        SDL_FRect area = argb ? Of(argb) : none;
        SDL_FreeSurface(argb);
        return area;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return none;
    // Shrink from the borders until every edge is opaque (antialiased rims, rounded corners),
    // then make sure nothing inside is see-through.
    AlphaReader alpha(surface);
    int x0 = 0, y0 = 0, x1 = surface->w, y1 = surface->h;
    bool moved = true;
    while (moved && x0 < x1 && y0 < y1) {
        moved = false;
        if (!alpha.Row(y0, x0, x1)) ++y0, moved = true;
        if (y0 < y1 && !alpha.Row(y1 - 1, x0, x1)) --y1, moved = true;
        if (y0 < y1 && !alpha.Column(x0, y0, y1)) ++x0, moved = true;
        if (x0 < x1 && y0 < y1 && !alpha.Column(x1 - 1, y0, y1)) --x1, moved = true;
    }
    bool solid = x0 < x1 && y0 < y1;
    // The edge rows passed above. A hole inside gives up the whole area instead of shrinking it
    // further.
    for (int y = y0 + 1; solid && y < y1 - 1; ++y) solid = alpha.Row(y, x0, x1);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    // One texel in: a sample between two texels blends both.
    if (!solid || x1 - x0 <= 2 || y1 - y0 <= 2) return none;
    float w = static_cast<float>(surface->w), h = static_cast<float>(surface->h);
    // A 10 by 10 surface with a see-through rim one texel wide narrows to 1..9 and gives 0.2, 0.2,
    // 0.6, 0.6.
    return {(x0 + 1) / w, (y0 + 1) / h, (x1 - x0 - 2) / w, (y1 - y0 - 2) / h};
}

}  // namespace platform
