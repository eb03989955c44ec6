#pragma once
#include <SDL.h>

namespace platform {

// The rectangle of an image whose pixels are all fully opaque, in texture coordinates (0..1),
// kept one texel in from its edges so that filtered samples inside it are opaque too. Art drawn
// there hides whatever lies beneath, which the renderer then need not draw.
class OpaqueArea {
public:
    // Empty (w or h <= 0) when no such rectangle is found.
    static SDL_FRect Of(SDL_Surface* surface);
};

}  // namespace platform
