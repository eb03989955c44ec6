#include "platform/draw/TextCache.h"

#include <fmt/format.h>

#include <filesystem>

#include "platform/Log.h"
#include "platform/draw/TextureUpload.h"

namespace platform {
namespace {

constexpr const char* CJK_FONT = "wqy-microhei.ttc";
constexpr const char* TITLE_FONT = "Comfortaa-Bold.ttf";

// Whether a UTF-8 text holds a character from U+2E80 on (the East Asian scripts and their
// punctuation and full-width forms).
bool HasCjk(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0xF0) return true;
        if ((c & 0xF0) == 0xE0 && i + 1 < text.size()) {
            const int cp = ((c & 0x0F) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3F) << 6);
            if (cp >= 0x2E80) return true;
        }
    }
    return false;
}

int WrapAlign(Label::Align align) {
    switch (align) {
    case Label::Align::Left:
        return TTF_WRAPPED_ALIGN_LEFT;
    case Label::Align::Right:
        return TTF_WRAPPED_ALIGN_RIGHT;
    default:
        return TTF_WRAPPED_ALIGN_CENTER;
    }
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer)
    : mRenderer(renderer), mTtfReady(TTF_Init() == 0), mTextures(BUDGET_BYTES, IDLE_FRAMES) {
    if (!mTtfReady) Log::Write(LogLevel::Warning, fmt::format("Text disabled: {}", TTF_GetError()));
}

TextCache::~TextCache() {
    mTextures.Clear();
    for (auto& [key, face] : mFonts)
        if (face.font) TTF_CloseFont(face.font);
    if (mTtfReady) TTF_Quit();
}

void TextCache::SetRoot(const std::string& dataPath) {
    if (dataPath == mRoot) return;
    mRoot = dataPath;
    mTextures.Clear();
    for (auto& [key, face] : mFonts)
        if (face.font) TTF_CloseFont(face.font);
    mFonts.clear();
    mWarned = false;
}

std::string TextCache::FontFile(bool bold, bool cjk) const {
    std::error_code ec;
    if (cjk && !mRoot.empty() && std::filesystem::exists(mRoot + "/fonts/" + CJK_FONT, ec))
        return mRoot + "/fonts/" + CJK_FONT;
    // Titles and buttons (bold) in the rounded display face when the game ships it.
    if (bold && !mRoot.empty() && std::filesystem::exists(mRoot + "/fonts/" + TITLE_FONT, ec))
        return mRoot + "/fonts/" + TITLE_FONT;
    return mRoot + "/fonts/" + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

TTF_Font* TextCache::Font(int pixelSize, bool bold, bool cjk) {
    // One open face per style, set to each size as asked: a face per size, each with its own
    // glyph cache and shaping tables, added up to megabytes as labels grew through tweens.
    auto key = std::make_pair(bold, cjk);
    auto it = mFonts.find(key);
    if (it == mFonts.end()) {
        const std::string file = FontFile(bold, cjk);
        TTF_Font* font = mTtfReady ? TTF_OpenFont(file.c_str(), pixelSize) : nullptr;
        // The East Asian face has no bold cut: it is emboldened like the title of a label.
        if (font && cjk && bold && file.ends_with(CJK_FONT)) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        if (!font && !mWarned) {
            mWarned = true;
            Log::Write(LogLevel::Warning, fmt::format("Font not available, text is not drawn: {}", file));
        }
        it = mFonts.emplace(key, Face{font, pixelSize}).first;
    }
    Face& face = it->second;
    if (face.font && face.pixelSize != pixelSize && TTF_SetFontSize(face.font, pixelSize) == 0)
        face.pixelSize = pixelSize;
    return face.pixelSize == pixelSize ? face.font : nullptr;
}

SDL_Texture* TextCache::Get(const std::string& text, int pixelSize, bool bold, Label::Align align, int wrapPixels,
                            int outlinePixels) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    std::string key =
        fmt::format("{}|{}|{}|{}|{}|{}", pixelSize, bold, static_cast<int>(align), wrapPixels, outlinePixels, text);
    if (SDL_Texture* hit = mTextures.Find(key)) return hit;
    TTF_Font* font = Font(pixelSize, bold, HasCjk(text));
    if (!font) return nullptr;

    TTF_SetFontOutline(font, outlinePixels);
    TTF_SetFontWrappedAlign(font, WrapAlign(align));
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, wrapPixels);
    TTF_SetFontOutline(font, 0);
    if (!surface) return nullptr;  // e.g. only characters the font lacks
    SDL_Texture* texture = TextureUpload::Make(mRenderer, surface);
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    mTextures.Insert(key, texture);
    return texture;
}

}  // namespace platform
