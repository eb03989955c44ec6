#include "platform/draw/SpriteCache.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/AssetPath.h"
#include "platform/Log.h"
#include "platform/draw/OpaqueArea.h"
#include "platform/draw/TextureUpload.h"

namespace platform {
namespace {
constexpr int MAX_PIXELS = 4096;
// Flat art is told by a raster of this size, and drawn from one no larger.
constexpr int FLAT_PIXELS = 64;

// Whether every pixel is the same (rasterised art is 32-bit, in whatever channel order).
bool OneColour(const SDL_Surface* surface) {
    if (surface->format->BytesPerPixel != 4) return false;
    const auto* first = static_cast<const Uint32*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                          static_cast<ptrdiff_t>(y) * surface->pitch);
        if (!std::all_of(row, row + surface->w, [&](Uint32 px) { return px == *first; })) return false;
    }
    return true;
}
}  // namespace

int SpriteCache::Bucket(float pixels) {
    if (!(pixels > 1)) return 1;
    if (pixels >= MAX_PIXELS) return MAX_PIXELS;
    // Eight steps per octave: at most 9% larger than asked, drawn slightly downscaled.
    float steps = std::ceil(std::log2(pixels) * 8.f - 1e-4f);
    return std::min(MAX_PIXELS, static_cast<int>(std::ceil(std::exp2(steps / 8.f))));
}

void SpriteCache::SetRoot(const std::string& dataPath) {
    if (dataPath == mRoot) return;
    mRoot = dataPath;
    mTextures.Clear();
    mMissing.clear();
    mFlat.clear();
}

SDL_Texture* SpriteCache::Get(const std::string& name, float width, float height, SDL_FRect* opaque) {
    if (mMissing.count(name)) return nullptr;
    int w = Bucket(width), h = Bucket(height);
    std::string key = fmt::format("{}@{}x{}", name, w, h);
    if (SDL_Texture* hit = mTextures.Find(key, opaque)) return hit;
    SDL_FRect area{0, 0, 0, 0};
    SDL_Texture* texture = Load(name, w, h, area);
    if (!texture) {
        mMissing.insert(name);
        return nullptr;
    }
    mTextures.Insert(key, texture, area);
    if (opaque) *opaque = area;
    return texture;
}

SDL_Surface* SpriteCache::Raster(const std::string& name, float width, float height) {
    if (mMissing.count(name)) return nullptr;
    bool flat = false;
    SDL_Surface* surface = Art(name, Bucket(width), Bucket(height), flat);
    if (!surface) mMissing.insert(name);
    return surface;
}

SDL_Surface* SpriteCache::Art(const std::string& name, int width, int height, bool& flat) {
    // Small art is rasterised as asked whatever it shows; larger art is first told flat or not.
    flat = false;
    if (width > FLAT_PIXELS || height > FLAT_PIXELS) {
        auto known = mFlat.find(name);
        if (known == mFlat.end()) {
            SDL_Surface* probe = Rasterise(name, FLAT_PIXELS, FLAT_PIXELS);
            if (!probe) return nullptr;
            known = mFlat.emplace(name, OneColour(probe)).first;
            SDL_FreeSurface(probe);
        }
        flat = known->second;
    }
    return flat ? Rasterise(name, std::min(width, FLAT_PIXELS), std::min(height, FLAT_PIXELS))
                : Rasterise(name, width, height);
}

SDL_Texture* SpriteCache::Load(const std::string& name, int width, int height, SDL_FRect& opaque) {
    bool flat = false;
    SDL_Surface* surface = Art(name, width, height, flat);
    if (!surface) return nullptr;
    opaque = OpaqueArea::Of(surface);
    // Flat and opaque is opaque to its very edge: no sample there blends in anything else.
    if (flat && opaque.w > 0) opaque = {0, 0, 1, 1};
    SDL_Texture* texture = TextureUpload::Make(mRenderer, surface);
    SDL_FreeSurface(surface);
    if (!texture)
        Log::Write(LogLevel::Warning, fmt::format("Sprite {} could not be uploaded: {}", name, SDL_GetError()));
    return texture;
}

SDL_Surface* SpriteCache::Rasterise(const std::string& name, int width, int height) {
    std::string path = AssetPath::Resolve(mRoot, "sprites", name, ".svg");
    if (path.empty()) {
        Log::Write(LogLevel::Warning, fmt::format("Sprite name refused: \"{}\"", name));
        return nullptr;
    }
    // The art's identity is read before the art itself: an edit in between is made anew.
    RasterStore::Source source;
    const bool keep = mStore.Wants(path, width, height, source);
    if (SDL_Surface* kept = keep ? mStore.Find(name, width, height, source) : nullptr) return kept;
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        Log::Write(LogLevel::Warning, fmt::format("Sprite missing: {}", name));
        return nullptr;
    }
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(file, width, height);
    SDL_RWclose(file);
    ++mRasterised;
    if (surface && keep) mStore.Keep(name, width, height, source, surface);
    if (!surface) Log::Write(LogLevel::Warning, fmt::format("Sprite unreadable: {} ({})", name, IMG_GetError()));
    return surface;
}

}  // namespace platform
