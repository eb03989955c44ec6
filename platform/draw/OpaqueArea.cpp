#include "platform/draw/OpaqueArea.h"

#include <cstddef>

namespace platform {
namespace {

class AlphaReader {
public:
    explicit AlphaReader(SDL_Surface* s) : mSurface(s) {}
    bool Opaque(int x, int y) const {
        auto* row = static_cast<const Uint8*>(mSurface->pixels) + static_cast<std::ptrdiff_t>(y) * mSurface->pitch;
        Uint32 px = reinterpret_cast<const Uint32*>(row)[x];
        return (px & mSurface->format->Amask) == mSurface->format->Amask;
    }
    // The share of see-through pixels from (x, y), `n` steps of (dx, dy).
    float Clear(int x, int y, int dx, int dy, int n) const {
        int clear = 0;
        for (int i = 0; i < n; ++i) clear += !Opaque(x + i * dx, y + i * dy);
        return n > 0 ? static_cast<float>(clear) / n : 0;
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
        SDL_FRect area = argb ? Of(argb) : none;
        SDL_FreeSurface(argb);
        return area;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return none;
    // Move in, one edge at a time, the edge with the most see-through pixels (an antialiased
    // rim goes first, a rounded corner costs little), until all four are opaque; then make sure
    // nothing inside is see-through.
    AlphaReader alpha(surface);
    int x0 = 0, y0 = 0, x1 = surface->w, y1 = surface->h;
    while (x0 < x1 && y0 < y1) {
        int w = x1 - x0, h = y1 - y0;
        const float edges[4] = {alpha.Clear(x0, y0, 1, 0, w), alpha.Clear(x0, y1 - 1, 1, 0, w),
                                alpha.Clear(x0, y0, 0, 1, h), alpha.Clear(x1 - 1, y0, 0, 1, h)};
        int worst = 0;
        for (int e = 1; e < 4; ++e)
            if (edges[e] > edges[worst]) worst = e;
        if (edges[worst] == 0) break;
        if (worst == 0) ++y0;
        if (worst == 1) --y1;
        if (worst == 2) ++x0;
        if (worst == 3) --x1;
    }
    bool solid = x0 < x1 && y0 < y1;
    for (int y = y0 + 1; solid && y < y1 - 1; ++y) solid = alpha.Clear(x0, y, 1, 0, x1 - x0) == 0;
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    // One texel in: a sample between two texels blends both.
    if (!solid || x1 - x0 <= 2 || y1 - y0 <= 2) return none;
    float w = static_cast<float>(surface->w), h = static_cast<float>(surface->h);
    return {(x0 + 1) / w, (y0 + 1) / h, (x1 - x0 - 2) / w, (y1 - y0 - 2) / h};
}

}  // namespace platform
