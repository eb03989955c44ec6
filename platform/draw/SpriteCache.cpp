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
}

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

SDL_Texture* SpriteCache::Load(const std::string& name, int width, int height, SDL_FRect& opaque) {
    std::string path = AssetPath::Resolve(mRoot, "sprites", name, ".svg");
    if (path.empty()) {
        Log::Write(LogLevel::Warning, fmt::format("Sprite name refused: \"{}\"", name));
        return nullptr;
    }
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        Log::Write(LogLevel::Warning, fmt::format("Sprite missing: {}", name));
        return nullptr;
    }
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(file, width, height);
    SDL_RWclose(file);
    if (!surface) {
        Log::Write(LogLevel::Warning, fmt::format("Sprite unreadable: {} ({})", name, IMG_GetError()));
        return nullptr;
    }
    opaque = OpaqueArea::Of(surface);
    SDL_Texture* texture = TextureUpload::Make(mRenderer, surface);
    SDL_FreeSurface(surface);
    if (!texture)
        Log::Write(LogLevel::Warning, fmt::format("Sprite {} could not be uploaded: {}", name, SDL_GetError()));
    return texture;
}

}  // namespace platform
