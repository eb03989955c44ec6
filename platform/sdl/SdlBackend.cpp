#include "platform/sdl/SdlBackend.h"

#include <fmt/format.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <thread>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/draw/PngFile.h"
#include "platform/draw/SoftwareCanvas.h"
#include "platform/draw/SurfaceRaster.h"
#include "platform/sdl/DisplayLoss.h"

namespace platform {
namespace {

// Freed memory inside the heap stays the process's until handed back page by page.
void ReturnFreePages() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace

void SdlBackend::DefaultWindowSize(int desktopHeight, int& width, int& height) {
    width = std::max(desktopHeight / 2, 240);
    height = static_cast<int>(std::lround(width * DESIGN_HEIGHT / DESIGN_WIDTH));
}

std::unique_ptr<SdlBackend> SdlBackend::Create(const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Write(LogLevel::Error, fmt::format("No window: {}", SDL_GetError()));
        return nullptr;
    }
#ifdef __GLIBC__
    // Pixels of art and canvases come and go as screens open and close. Blocks that large are
    // mapped on their own, so their memory goes back when freed; left to itself the heap would
    // keep the next ones once a large block had been freed, and the window would only grow.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    DisplayLoss::Watch();
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    int w = options.width, h = options.height;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    std::optional<WindowPlace> place;
    if (w <= 0 || h <= 0) {
        SDL_Rect display{0, 0, 1920, 1080}, usable{0, 0, 1920, 1080};
        SDL_GetDisplayBounds(0, &display);
        SDL_GetDisplayUsableBounds(0, &usable);
        DefaultWindowSize(display.h, w, h);
        // A panel or taskbar leaves less room, and the title bar needs a little of what is left.
        const int room = usable.h * 92 / 100;
        if (h > room) {
            h = room;
            w = static_cast<int>(std::lround(h * DESIGN_WIDTH / DESIGN_HEIGHT));
        }
        // The player's own window remembers its place; a window with a given size does not.
        if (!Engine::Get().PersistentDataPath().empty())
            b->mPlacePath = Engine::Get().PersistentDataPath() + "/window.txt";
        if (!b->mPlacePath.empty()) place = WindowPlace::Read(b->mPlacePath);
        if (place) {
            w = place->width;
            h = place->height;
            if (OnSomeDisplay(*place)) x = place->x, y = place->y;
        }
    }
    b->mWindow = SDL_CreateWindow(options.title.c_str(), x, y, w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (b->mWindow && place && place->fullscreen) b->ToggleFullscreen();
    if (!b->mWindow) {
        Log::Write(LogLevel::Error, fmt::format("No window: {}", SDL_GetError()));
        return nullptr;  // the destructor releases SDL
    }
    // A window with no screen behind it (tests, servers) draws in software; no GPU driver is probed.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else {
        Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        b->mRenderer = SDL_CreateRenderer(b->mWindow, -1, flags);
    }
    if (!b->mRenderer) b->mRenderer = SDL_CreateRenderer(b->mWindow, -1, SDL_RENDERER_SOFTWARE);
    if (!b->mRenderer) {
        Log::Write(LogLevel::Error, fmt::format("No renderer: {}", SDL_GetError()));
        return nullptr;  // the destructor closes the window
    }
    SDL_RendererInfo info{};
    const bool known = SDL_GetRendererInfo(b->mRenderer, &info) == 0;
    Log::Write(LogLevel::Info, fmt::format("Window renderer: {}", known && info.name ? info.name : "unknown"));
    // The software renderer's own vsync does not wait on a window with no screen behind it.
    b->mSoftware = known && (info.flags & SDL_RENDERER_SOFTWARE);
    b->mVsync = known && (info.flags & SDL_RENDERER_PRESENTVSYNC) && !b->mSoftware;
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(b->mWindow, &mode) == 0 && mode.refresh_rate > 0)
        b->mRefresh = 1.0 / mode.refresh_rate;
    b->mDraw = std::make_unique<SdlRenderer>(b->mRenderer);
    b->TargetWindowSurface();
    b->mAudio = std::make_unique<DeviceAudio>();
    return b;
}

bool SdlBackend::OnSomeDisplay(const WindowPlace& place) {
    SDL_Point centre{place.x + place.width / 2, place.y + place.height / 2};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&centre, &bounds)) return true;
    }
    return false;
}

WindowPlace SdlBackend::Place() const {
    if (mFullscreen) return {mWindowed.x, mWindowed.y, mWindowed.width, mWindowed.height, true};
    WindowPlace p;
    SDL_GetWindowPosition(mWindow, &p.x, &p.y);
    SDL_GetWindowSize(mWindow, &p.width, &p.height);
    return p;
}

void SdlBackend::ToggleFullscreen() {
    if (!mFullscreen) mWindowed = Place();
    if (SDL_SetWindowFullscreen(mWindow, mFullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::Write(LogLevel::Warning, fmt::format("Fullscreen not switched: {}", SDL_GetError()));
        return;
    }
    mFullscreen = !mFullscreen;
    // Some window systems leave the window as large as the display: it goes back where it was.
    if (!mFullscreen) {
        SDL_SetWindowSize(mWindow, mWindowed.width, mWindowed.height);
        SDL_SetWindowPosition(mWindow, mWindowed.x, mWindowed.y);
    }
    const Vec2 size = WindowSize();
    Log::Write(LogLevel::Info, fmt::format("{}: {} x {}", mFullscreen ? "Fullscreen" : "Windowed", size.x, size.y));
    mStale = true;
}

SdlBackend::~SdlBackend() {
    if (mWindow && !mPlacePath.empty()) Place().Write(mPlacePath);
    // Over a lost connection nothing of the window can be taken down any more.
    const bool lost = DisplayLoss::Happened();
    // The window goes before the sound: closing the device waits out its last two buffers, and
    // the player should not watch a window that has quit.
    if (!lost) {
        mDraw.reset();  // its textures belong to the renderer
        if (mRenderer) SDL_DestroyRenderer(mRenderer);
        if (mWindow) SDL_DestroyWindow(mWindow);
    }
    mAudio.reset();
    if (!lost) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Viewport SdlBackend::WindowFit(Vec2& windowSize) const {
    windowSize = WindowSize();
    Viewport fit;
    fit.Fit(windowSize.x, windowSize.y);
    return fit;
}

bool SdlBackend::PollEvents(Engine& engine) {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) open = Handle(engine, event) && open;
    return open;
}

bool SdlBackend::Handle(Engine& engine, const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        return engine.HandleCloseRequest();
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            return engine.HandleCloseRequest();
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            engine.SetFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            engine.SetFocus(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            mMinimised = true;
            engine.SetPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (mMinimised) engine.SetPaused(false);
            mMinimised = false;
            mStale = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            mStale = true;
            break;
        default:
            break;
        }
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (e.key.repeat) return true;
        engine.Input().QueueKey(KeyEvent::Named(SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN,
                                                (e.key.keysym.mod & KMOD_ALT) != 0));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // The mouse's back button is the back key.
        if (e.button.button == SDL_BUTTON_X1 && e.button.which != SDL_TOUCH_MOUSEID) {
            engine.Input().QueueKey(KeyEvent::Named("AC Back", e.type == SDL_MOUSEBUTTONDOWN));
            return true;
        }
        return HandlePointer(engine, e);
    case SDL_TEXTINPUT:
        engine.Input().QueueText(e.text.text);
        return true;
    default:
        return HandlePointer(engine, e);
    }
}

bool SdlBackend::HandlePointer(Engine& engine, const SDL_Event& e) {
    Vec2 windowSize;
    Viewport fit = WindowFit(windowSize);
    if (auto pointer = mInput.Translate(e, fit, windowSize)) engine.Input().Queue(*pointer);
    return true;
}

void SdlBackend::TargetWindowSurface() {
    if (!mSoftware) return;
    SDL_Surface* surface = SDL_GetWindowSurface(mWindow);
    mDraw->SetTarget(surface && SurfaceRaster::Draws(surface->format->format) ? surface : nullptr);
}

bool SdlBackend::Present(Node* scene) {
    if (mMinimised) return false;  // nothing to see
    TargetWindowSurface();
    if (!mDraw->Draw(scene, Engine::Get().DataPath(), !mStale)) {
        // A screen that has settled leaves behind what the last one freed: give its pages back.
        if (++mUnchanged == STILL_AFTER) ReturnFreePages();
        return false;
    }
    SDL_RenderPresent(mRenderer);
    mStale = false;
    mUnchanged = 0;
    return true;
}

double SdlBackend::FramePeriod(bool focused, bool shown) const {
    constexpr double HIDDEN = 0.2;  // a few frames a second keep timers and the day check going
    constexpr double STILL = 0.1;   // a picture unchanged for a while: input still wakes at once
    if (mMinimised || !focused) return HIDDEN;
    if (shown) return mVsync ? 0 : mRefresh;
    return mUnchanged > STILL_AFTER ? STILL : mRefresh;
}

void SdlBackend::Wait(double seconds) {
    // Short naps that end when an event arrives (it stays queued for the next frame); SDL's own
    // wait polls every millisecond on drivers that cannot block.
    constexpr double NAP = 0.008;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (auto now = std::chrono::steady_clock::now(); now < end; now = std::chrono::steady_clock::now()) {
        SDL_PumpEvents();
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
        std::this_thread::sleep_for(
            std::min(std::chrono::duration<double>(NAP), std::chrono::duration<double>(end - now)));
    }
}

bool SdlBackend::Screenshot(Node* scene, const std::string& path) {
    // A player's screenshot is rare: its canvas and the art drawn for it go right after, and the
    // window's art not on screen goes first, so the two are not held at once.
    mDraw->Trim();
    const bool saved = SoftwareCanvas().SavePng(scene, Engine::Get().DataPath(), path);
    ReturnFreePages();
    return saved;
}

bool SdlBackend::WindowShot(Node* scene, const std::string& path) {
    // Drawn afresh and read back before it is shown: after showing, the back buffer is undefined.
    TargetWindowSurface();
    mDraw->Draw(scene, Engine::Get().DataPath());
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(mRenderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool read =
        shot && SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (!read) Log::Write(LogLevel::Error, fmt::format("The window's picture could not be read: {}", SDL_GetError()));
    bool saved = read && PngFile::Save(shot, path);
    if (shot) SDL_FreeSurface(shot);
    SDL_RenderPresent(mRenderer);
    mStale = false;
    return saved;
}

Vec2 SdlBackend::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(mWindow, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool SdlBackend::OpenUrl(const std::string& url) {
    // Only web pages and mail: a file or custom-scheme link could launch anything.
    if (!url.starts_with("https://") && !url.starts_with("http://") && !url.starts_with("mailto:")) {
        Log::Write(LogLevel::Warning, fmt::format("URL refused: {}", url));
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Write(LogLevel::Warning, fmt::format("Could not open {}: {}", url, SDL_GetError()));
        return false;
    }
    return true;
}

}  // namespace platform
