#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/Backend.h"
#include "platform/draw/SdlRenderer.h"
#include "platform/sdl/DeviceAudio.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/WindowPlace.h"

namespace platform {

// The desktop back-end: a resizable window showing the portrait design with bars around it,
// vector art rasterised at the window's scale, text, sound, mouse and touch.
class SdlBackend : public Backend {
public:
    struct Options {
        std::string title = "Cropfit";
        int width = 0, height = 0;  // window size in window units; 0 = chosen from the desktop
        bool vsync = true;
    };
    // nullptr, with the reason logged, when no window can be opened.
    static std::unique_ptr<SdlBackend> Create(const Options& options);
    ~SdlBackend() override;

    bool Headless() const override { return false; }
    bool PollEvents(Engine& engine) override;
    bool Present(Node* scene) override;
    double FramePeriod(bool focused, bool shown) const override;
    void Wait(double seconds) override;
    bool Screenshot(Node* scene, const std::string& path) override;
    bool WindowShot(Node* scene, const std::string& path) override;
    Audio& GetAudio() override { return *mAudio; }
    Vec2 WindowSize() const override;
    bool OpenUrl(const std::string& url) override;
    void ToggleFullscreen() override;
    bool Fullscreen() const { return mFullscreen; }
    // The window's place now (while fullscreen, the one it returns to).
    WindowPlace Place() const;

    // One window event; false when it closes the window.
    bool Handle(Engine& engine, const SDL_Event& event);
    SDL_Window* Window() const { return mWindow; }
    // Texture memory the window holds for art and text, in bytes.
    size_t ArtBytes() const { return mDraw->TextureBytes(); }
    // Window size for a desktop `desktopHeight` units high: half as wide, in the design's shape.
    static void DefaultWindowSize(int desktopHeight, int& width, int& height);

private:
    static constexpr int STILL_AFTER = 30;  // frames not drawn before the picture counts as still

    SdlBackend() = default;
    Viewport WindowFit(Vec2& windowSize) const;
    // With no graphics card, the window's own surface is drawn by our rasteriser, seamless.
    void TargetWindowSurface();
    bool HandlePointer(Engine& engine, const SDL_Event& event);
    static bool OnSomeDisplay(const WindowPlace& place);

    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    std::unique_ptr<SdlRenderer> mDraw;
    std::unique_ptr<DeviceAudio> mAudio;
    SdlInput mInput;
    bool mMinimised = false;
    bool mVsync = false;        // showing a picture waits for the display
    bool mSoftware = false;     // the renderer draws in software
    bool mStale = true;         // the window's picture was lost (exposed, resized)
    double mRefresh = 1 / 60.;  // seconds per display refresh
    int mUnchanged = 0;         // frames in a row not drawn
    bool mFullscreen = false;
    WindowPlace mWindowed;   // the place to return to from fullscreen
    std::string mPlacePath;  // where the place is kept between runs; empty = not kept
};

}  // namespace platform
