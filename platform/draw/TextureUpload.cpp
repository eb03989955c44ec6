/*
 * Builds textures from surfaces by one of two routes, picked by whether the renderer reports
 * itself as software. The software route uploads ARGB8888 pixels at the art's own size; the other
 * may enlarge the art by a texel or two and packs the padding into the texture's user data. The
 * size and extent queries unpack that number to tell art from padding, so other code must leave
 * the user data alone. A texture without padding reads as zero there.
 */
#include "platform/draw/TextureUpload.h"

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

bool Software(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // A failed query counts as not software, which sends the surface down the padded route.
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// ABGR to ARGB where the pixels are: a screenshot's backdrop is megabytes, and a converted copy
// beside the rasterised art and the texture would be a third.
void SwapRedAndBlue(SDL_Surface* surface) {
    for (int y = 0; y < surface->h; ++y) {
        // The pitch is in bytes and may exceed the row's pixels, so the step is taken before the
        // cast.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                              static_cast<ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const Uint32 p = row[x];
            // Alpha and green stay put while the outer two colours trade places: 0x80112233
            // becomes 0x80332211.
            row[x] = (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
        }
    }
}

SDL_Texture* Streaming(SDL_Renderer* renderer, SDL_Surface* surface) {
    // The check may reorder the caller's pixels, after which the surface's format is out of date;
    // hence the texture's format below is named outright.
    SDL_Surface* argb =
        TextureUpload::InArgbOrder(surface) ? surface : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, argb->w, argb->h);
    if (texture && SDL_UpdateTexture(texture, nullptr, argb->pixels, argb->pitch) != 0) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    if (argb != surface) SDL_FreeSurface(argb);
    return texture;
}

// One more texel (two for a side of one) on a side that is a power of two.
int Pad(int side) { return side == 1 ? 2 : (side & (side - 1)) == 0 ? 1 : 0; }

}  // namespace

SDL_Texture* TextureUpload::Padded(SDL_Renderer* renderer, SDL_Surface* surface) {
    const int padX = Pad(surface->w), padY = Pad(surface->h);
    if (padX == 0 && padY == 0) return SDL_CreateTextureFromSurface(renderer, surface);
    SDL_Surface* padded =
        SDL_CreateRGBSurfaceWithFormat(0, surface->w + padX, surface->h + padY, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!padded) return nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(surface, &blend);
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);  // a copy, alpha and all
    SDL_BlitSurface(surface, nullptr, padded, nullptr);
    // The surface is the caller's, so its blend mode is put back.
    SDL_SetSurfaceBlendMode(surface, blend);
    auto row = [&](int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(padded->pixels) +
                                         static_cast<ptrdiff_t>(y) * padded->pitch);
    };
    // Columns come before rows: the copied last row then already holds its padding, which fills
    // the corner too.
    for (int y = 0; y < surface->h; ++y) std::fill_n(row(y) + surface->w, padX, row(y)[surface->w - 1]);
    for (int y = surface->h; y < padded->h; ++y) std::copy_n(row(surface->h - 1), padded->w, row(y));
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, padded);
    SDL_FreeSurface(padded);
    // The padding, as a number the texture carries (never a pointer to anything).
    if (texture) SDL_SetTextureUserData(texture, reinterpret_cast<void*>(static_cast<uintptr_t>(padX | padY << 2)));
    return texture;
}

void TextureUpload::Size(SDL_Texture* texture, int& w, int& h) {
    // Both stay zero when the query fails.
    w = h = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return;
    const auto pads = reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(texture));
    w -= static_cast<int>(pads & 3), h -= static_cast<int>(pads >> 2);
}

SDL_FPoint TextureUpload::Extent(SDL_Texture* texture) {
    // Drawn for every textured quad of a frame: most textures carry no padding.
    const auto pads = reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(texture));
    int w = 0, h = 0;
    if (pads == 0 || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return {1, 1};
    const auto share = [](int full, uintptr_t pad) {
        // Art 64 wide in a texture of 65 gives 64/65.
        return static_cast<float>(full - static_cast<int>(pad)) / static_cast<float>(full);
    };
    return {share(w, pads & 3), share(h, pads >> 2)};
}

bool TextureUpload::InArgbOrder(SDL_Surface* surface) {
    // Call this once per ABGR8888 surface: the format is unchanged, so a second call would swap
    // the colours back.
    if (surface->format->format == SDL_PIXELFORMAT_ABGR8888) SwapRedAndBlue(surface);
    return surface->format->format == SDL_PIXELFORMAT_ABGR8888 || surface->format->format == SDL_PIXELFORMAT_ARGB8888;
}

SDL_Texture* TextureUpload::Make(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture = Software(renderer) ? Streaming(renderer, surface) : Padded(renderer, surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace platform
