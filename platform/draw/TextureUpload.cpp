/*
 * Makes textures by one of two routes. For a software renderer the pixels are first brought to
 * ARGB8888, in place where InArgbOrder can and through a temporary copy where it cannot, then
 * uploaded to a streaming texture; otherwise SDL builds the texture from the surface itself. Both
 * routes meet in Make, which sets blending and filtering.
 */
#include "platform/draw/TextureUpload.h"

namespace platform {
namespace {

bool Software(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// ABGR to ARGB where the pixels are: a screenshot's backdrop is megabytes, and a converted copy
// beside the rasterised art and the texture would be a third.
void SwapRedAndBlue(SDL_Surface* surface) {
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                              static_cast<ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const Uint32 p = row[x];
            // Alpha and green stay, the other two bytes trade places: 0xff112233 becomes
            // 0xff332211.
            row[x] = (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
        }
    }
}

SDL_Texture* Streaming(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Surface* argb =
        TextureUpload::InArgbOrder(surface) ? surface : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, argb->w, argb->h);
    if (texture && SDL_UpdateTexture(texture, nullptr, argb->pixels, argb->pitch) != 0) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    // Only the converted copy is freed here; the caller keeps its surface.
    if (argb != surface) SDL_FreeSurface(argb);
    return texture;
}

}  // namespace

bool TextureUpload::InArgbOrder(SDL_Surface* surface) {
    // The format field keeps its old value, so a second call on the same ABGR8888 surface would
    // swap the bytes back.
    if (surface->format->format == SDL_PIXELFORMAT_ABGR8888) SwapRedAndBlue(surface);
    return surface->format->format == SDL_PIXELFORMAT_ABGR8888 || surface->format->format == SDL_PIXELFORMAT_ARGB8888;
}

SDL_Texture* TextureUpload::Make(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture =
        Software(renderer) ? Streaming(renderer, surface) : SDL_CreateTextureFromSurface(renderer, surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace platform
