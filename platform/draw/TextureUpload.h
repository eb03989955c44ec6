#pragma once
#include <SDL.h>

namespace platform {

// Turns rasterised art or text into a texture of a renderer, blended and filtered. A software
// renderer's textures are streaming ARGB8888 ones, whose pixels the surface rasteriser reads in
// place.
class TextureUpload {
public:
    // nullptr, with SDL's error, when the texture cannot be made; the surface stays the caller's,
    // though for a software renderer an ABGR8888 surface is left in ARGB8888 order.
    static SDL_Texture* Make(SDL_Renderer* renderer, SDL_Surface* surface);
    // Another renderer's texture, whose sides are no powers of two: a GL driver builds and keeps
    // a version of its shader for each mix of sides that are and are not (over a megabyte each
    // in a software one). Such a side gets a copy of its last column or row (two for a side of
    // one), which samples as the edge did; the art keeps to its own part of the texture.
    static SDL_Texture* Padded(SDL_Renderer* renderer, SDL_Surface* surface);
    // The art's size in texels, and the share of its texture it takes on each axis (1: all).
    static void Size(SDL_Texture* texture, int& w, int& h);
    static SDL_FPoint Extent(SDL_Texture* texture);
    // Puts 32-bit art's pixels in ARGB8888 order where they are: true for ARGB8888 surfaces and
    // ABGR8888 ones (reordered; the format still names the old order), false for the rest.
    static bool InArgbOrder(SDL_Surface* surface);
};

}  // namespace platform
