/*
 * Draws rectangles, lines, points and text onto a surface in memory and saves it as a PNG. The
 * constructor makes the text cache last, so its presence shows that the rest exists; the drawing
 * methods do not test for it, and Ready must be checked before they are called.
 */
#include "platform/draw/SoftwareSketch.h"

#include <fmt/format.h>

#include "platform/Log.h"
#include "platform/draw/PngFile.h"

namespace platform {

SoftwareSketch::SoftwareSketch(int width, int height, const std::string& dataPath) {
    mSurface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (mSurface) mRenderer = SDL_CreateSoftwareRenderer(mSurface);
    if (!mRenderer) {
        Log::Write(LogLevel::Error,
                   fmt::format("A picture of {}x{} cannot be made: {}", width, height, SDL_GetError()));
        return;
    }
    mText = std::make_unique<TextCache>(mRenderer);
    mText->SetRoot(dataPath);
}

SoftwareSketch::~SoftwareSketch() {
    mText.reset();
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    if (mSurface) SDL_FreeSurface(mSurface);
}

void SoftwareSketch::SetColour(Colour colour, uint8_t alpha) {
    // At full alpha blending would give the colour itself, so the pixels are simply replaced.
    SDL_SetRenderDrawBlendMode(mRenderer, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(mRenderer, colour.r, colour.g, colour.b, alpha);
}

void SoftwareSketch::FillRect(int x, int y, int w, int h) {
    const SDL_Rect rect{x, y, w, h};
    SDL_RenderFillRect(mRenderer, &rect);
}

void SoftwareSketch::DrawLine(float x1, float y1, float x2, float y2) {
    SDL_RenderDrawLineF(mRenderer, x1, y1, x2, y2);
}

void SoftwareSketch::DrawPoint(float x, float y) { SDL_RenderDrawPointF(mRenderer, x, y); }

void SoftwareSketch::Text(const std::string& text, int pixelSize, bool bold, Colour colour, float x, float y, float ax,
                          float ay, double degrees) {
    SDL_Texture* t = mText->Get(text, pixelSize, bold, Label::Align::Left, 0);
    if (!t) return;
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    // The cache is asked without a colour, so one texture may serve several; the tint stays on it
    // and is set anew before each copy.
    SDL_SetTextureColorMod(t, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(t, 255);
    // The anchor is a share of the text's size: with ax 0.5, text 80 wide at x 100 starts at 60.
    const SDL_Rect at{static_cast<int>(x - ax * static_cast<float>(w)),
                      static_cast<int>(y - ay * static_cast<float>(h)), w, h};
    // With no centre given, SDL turns the text about the middle of its rectangle, not about the
    // anchor.
    SDL_RenderCopyEx(mRenderer, t, nullptr, &at, degrees, nullptr, SDL_FLIP_NONE);
}

bool SoftwareSketch::SavePng(const std::string& path, std::string& error) {
    // SDL may still hold drawing commands in a queue; presenting carries them out before the
    // surface is read.
    SDL_RenderPresent(mRenderer);
    if (PngFile::Write(mSurface, path, error)) return true;
    error = path + ": cannot be written: " + error;
    return false;
}

}  // namespace platform
