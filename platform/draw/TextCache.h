#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

#include "platform/draw/TextureCache.h"
#include "platform/ui/Label.h"

namespace platform {

// Label text rendered in white (the draw call tints it), wrapped and aligned, one texture per
// distinct string, size and style. Fonts, from <data>/fonts/: a rounded display face for bold
// text (titles, buttons), DejaVu Sans for the rest, a face with the East Asian scripts for text
// that holds them; with none, text is skipped with one warning.
class TextCache {
public:
    static constexpr size_t BUDGET_BYTES = 512u << 10;
    static constexpr uint64_t IDLE_FRAMES = 600;

    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    void SetRoot(const std::string& dataPath);
    // `pixelSize` is the font size in pixels, `wrapPixels` the wrap width (0 = newlines only),
    // `outlinePixels` > 0 renders the outline pass instead of the fill.
    SDL_Texture* Get(const std::string& text, int pixelSize, bool bold, Label::Align align, int wrapPixels,
                     int outlinePixels = 0);

    // Starts the next frame; what the cache lets go of is freed (see TextureCache).
    void NextFrame() { mTextures.NextFrame(); }
    // Frees all that the last frame did not draw.
    void Trim() { mTextures.Trim(); }
    // Frees what is over the budget, the current frame's text too (see TextureCache).
    void Fit() { mTextures.Fit(); }

    // Textures made so far, and the texture memory held.
    uint64_t Created() const { return mTextures.Insertions(); }
    size_t Bytes() const { return mTextures.Bytes(); }
    // Font faces open.
    size_t Faces() const { return mFonts.size(); }

private:
    // `cjk`: the text holds characters of the East Asian scripts, which DejaVu lacks.
    TTF_Font* Font(int pixelSize, bool bold, bool cjk);
    std::string FontFile(bool bold, bool cjk) const;

    SDL_Renderer* mRenderer;
    bool mTtfReady;
    std::string mRoot;
    struct Face {
        TTF_Font* font;  // nullptr = could not be opened
        int pixelSize;   // the size it is set to
    };
    std::map<std::pair<bool, bool>, Face> mFonts;  // by bold, East Asian
    TextureCache mTextures;
    bool mWarned = false;
};

}  // namespace platform
