#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>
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
    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    void SetRoot(const std::string& dataPath);
    // `pixelSize` is the font size in pixels, `wrapPixels` the wrap width (0 = newlines only),
    // `outlinePixels` > 0 renders the outline pass instead of the fill.
    SDL_Texture* Get(const std::string& text, int pixelSize, bool bold, Label::Align align, int wrapPixels,
                     int outlinePixels = 0);

    // Textures made so far.
    uint64_t Created() const { return mTextures.Insertions(); }

private:
    // `cjk`: the text holds characters of the East Asian scripts, which DejaVu lacks.
    TTF_Font* Font(int pixelSize, bool bold, bool cjk);
    std::string FontFile(bool bold, bool cjk) const;

    SDL_Renderer* mRenderer;
    bool mTtfReady;
    std::string mRoot;
    std::map<std::tuple<int, bool, bool>, TTF_Font*> mFonts;  // nullptr = could not be opened
    TextureCache mTextures;
    bool mWarned = false;
};

}  // namespace platform
