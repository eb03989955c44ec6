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
    // Puts 32-bit art's pixels in ARGB8888 order where they are: true for ARGB8888 surfaces and
    // ABGR8888 ones (reordered; the format still names the old order), false for the rest.
    static bool InArgbOrder(SDL_Surface* surface);
};

}  // namespace platform
