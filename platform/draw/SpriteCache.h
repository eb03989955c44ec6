#pragma once
#include <SDL.h>

#include <string>
#include <unordered_set>

#include "platform/draw/TextureCache.h"

namespace platform {

// Sprite art rasterised from <data>/sprites/<name>.svg at the size it is shown, so it stays
// crisp at any window size. Sizes are rounded up to a few steps to keep tweens from
// rasterising every frame.
class SpriteCache {
public:
    explicit SpriteCache(SDL_Renderer* renderer) : mRenderer(renderer), mTextures(256) {}

    // Changing the data folder forgets everything loaded from the old one.
    void SetRoot(const std::string& dataPath);
    // The sprite for about width × height pixels; nullptr when it is missing or unreadable
    // (logged once per name). `opaque`, when given, receives its fully opaque part.
    SDL_Texture* Get(const std::string& name, float width, float height, SDL_FRect* opaque = nullptr);

    // Textures made so far.
    uint64_t Created() const { return mTextures.Insertions(); }

    // The pixel size a request is rasterised at.
    static int Bucket(float pixels);

private:
    SDL_Texture* Load(const std::string& name, int width, int height, SDL_FRect& opaque);

    SDL_Renderer* mRenderer;
    std::string mRoot;
    TextureCache mTextures;
    std::unordered_set<std::string> mMissing;
};

}  // namespace platform
