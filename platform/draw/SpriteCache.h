#pragma once
#include <SDL.h>

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/draw/RasterStore.h"
#include "platform/draw/TextureCache.h"

namespace platform {

// Sprite art rasterised from <data>/sprites/<name>.svg at the size it is shown, so it stays
// crisp at any window size. Sizes are rounded up to a few steps to keep tweens from
// rasterising every frame. Art of one flat colour looks the same at any size: it is rasterised
// small and stretched (a veil over a wide window would otherwise take megabytes). Costly
// rasters, the probe that tells flat art included, are kept between runs (see RasterStore).
class SpriteCache {
public:
    // Little beyond what the last frame drew: a board growing in makes a raster every few frames,
    // and a window drawn by a software GL holds every texture in the game's own memory.
    static constexpr size_t BUDGET_BYTES = 2u << 20;
    static constexpr uint64_t IDLE_FRAMES = 600;  // ten seconds of a moving picture

    explicit SpriteCache(SDL_Renderer* renderer) : mRenderer(renderer), mTextures(BUDGET_BYTES, IDLE_FRAMES) {}

    // Changing the data folder forgets everything loaded from the old one.
    void SetRoot(const std::string& dataPath);
    // The player's folder, where costly rasters are kept between runs; "" keeps none.
    void SetStore(const std::string& persistentPath) { mStore.SetFolder(persistentPath); }
    // The sprite for about width × height pixels; nullptr when it is missing or unreadable
    // (logged once per name). `opaque`, when given, receives its fully opaque part.
    SDL_Texture* Get(const std::string& name, float width, float height, SDL_FRect* opaque = nullptr);

    // The raster the sprite's texture would be made of, not kept: for a picture made once, art
    // too large to be held twice over. nullptr when missing or unreadable; the caller frees it.
    SDL_Surface* Raster(const std::string& name, float width, float height);

    // Starts the next frame; what the cache lets go of is freed (see TextureCache).
    void NextFrame() { mTextures.NextFrame(); }
    // Frees all that the last frame did not draw.
    void Trim() { mTextures.Trim(); }
    // Frees what is over the budget, the current frame's art too (see TextureCache).
    void Fit() { mTextures.Fit(); }

    // Textures made so far, and the texture memory held.
    uint64_t Created() const { return mTextures.Insertions(); }
    size_t Bytes() const { return mTextures.Bytes(); }
    // Rasters drawn from their art so far (those read back from the store aside).
    uint64_t Rasterised() const { return mRasterised; }

    // The pixel size a request is rasterised at.
    static int Bucket(float pixels);
    // Whether art for a request this size is more than the cache keeps between frames.
    static bool Large(float width, float height) {
        return static_cast<size_t>(Bucket(width)) * static_cast<size_t>(Bucket(height)) * 4 > BUDGET_BYTES;
    }

private:
    SDL_Texture* Load(const std::string& name, int width, int height, SDL_FRect& opaque);
    // The art rasterised for a request of width × height pixels: as asked, or small when flat.
    SDL_Surface* Art(const std::string& name, int width, int height, bool& flat);
    // The art at about width × height pixels (its own shape kept); nullptr, logged, on failure.
    SDL_Surface* Rasterise(const std::string& name, int width, int height);

    SDL_Renderer* mRenderer;
    std::string mRoot;
    TextureCache mTextures;
    RasterStore mStore;
    uint64_t mRasterised = 0;
    std::unordered_set<std::string> mMissing;
    std::unordered_map<std::string, bool> mFlat;  // by name: the art is one flat colour
};

}  // namespace platform
