#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/Canvas.h"
#include "platform/draw/QuadList.h"

namespace platform {

class Node;
class SdlRenderer;

// A surface drawn by SDL's software renderer: screenshots at 768 × 1364 (or the size it is
// given) with or without a display, the same pixels whichever back-end is running.
class SoftwareCanvas : public Canvas {
public:
    SoftwareCanvas();
    ~SoftwareCanvas() override;
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    bool SavePng(Node* scene, const std::string& dataPath, const std::string& path) override;
    void SetSize(int width, int height) override;
    // Draws the scene onto the canvas only; false when the canvas could not be created.
    bool Draw(Node* scene, const std::string& dataPath);
    // Whether the canvas could be made (the reason is logged when not).
    bool Ready() const { return mDraw != nullptr; }
    // The last frame's draw calls and the pixels they covered.
    const QuadList* LastFrame() const;

private:
    void Make(int width, int height);
    void Release();
    SDL_Surface* mSurface = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    std::unique_ptr<SdlRenderer> mDraw;
};

}  // namespace platform
