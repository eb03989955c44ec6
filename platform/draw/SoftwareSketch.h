#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/Sketch.h"
#include "platform/draw/TextCache.h"

namespace platform {

// A sketch on a surface drawn by SDL's software renderer.
class SoftwareSketch : public Sketch {
public:
    // Fonts from `dataPath`/fonts; check Ready() for whether the surface could be made.
    SoftwareSketch(int width, int height, const std::string& dataPath);
    ~SoftwareSketch() override;
    SoftwareSketch(const SoftwareSketch&) = delete;
    SoftwareSketch& operator=(const SoftwareSketch&) = delete;
    bool Ready() const { return mText != nullptr; }

    void SetColour(Colour colour, uint8_t alpha) override;
    void FillRect(int x, int y, int w, int h) override;
    void DrawLine(float x1, float y1, float x2, float y2) override;
    void DrawPoint(float x, float y) override;
    void Text(const std::string& text, int pixelSize, bool bold, Colour colour, float x, float y, float ax, float ay,
              double degrees) override;
    bool SavePng(const std::string& path, std::string& error) override;

private:
    SDL_Surface* mSurface = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    std::unique_ptr<TextCache> mText;  // its textures go before the renderer
};

}  // namespace platform
