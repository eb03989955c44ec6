#include "platform/draw/SoftwareCanvas.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <filesystem>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/draw/SdlRenderer.h"

namespace platform {

SoftwareCanvas::SoftwareCanvas() { Make(static_cast<int>(DESIGN_WIDTH), static_cast<int>(DESIGN_HEIGHT)); }

SoftwareCanvas::~SoftwareCanvas() { Release(); }

void SoftwareCanvas::Make(int width, int height) {
    mSurface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (mSurface) mRenderer = SDL_CreateSoftwareRenderer(mSurface);
    if (mRenderer)
        mDraw = std::make_unique<SdlRenderer>(mRenderer);
    else
        Log::Write(LogLevel::Error, fmt::format("Screenshot canvas could not be created: {}", SDL_GetError()));
}

void SoftwareCanvas::Release() {
    mDraw.reset();  // its textures belong to the renderer
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    if (mSurface) SDL_FreeSurface(mSurface);
    mRenderer = nullptr;
    mSurface = nullptr;
}

void SoftwareCanvas::SetSize(int width, int height) {
    if (width < 1 || height < 1 || (mSurface && mSurface->w == width && mSurface->h == height)) return;
    Release();
    Make(width, height);
}

bool SoftwareCanvas::Draw(Node* scene, const std::string& dataPath) {
    if (!mDraw) return false;
    mDraw->Draw(scene, dataPath);
    SDL_RenderPresent(mRenderer);
    return true;
}

const QuadList* SoftwareCanvas::LastFrame() const { return mDraw ? &mDraw->LastFrame() : nullptr; }

bool SoftwareCanvas::SavePng(Node* scene, const std::string& dataPath, const std::string& path) {
    if (!Draw(scene, dataPath)) return false;
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // The screen is opaque: drop the alpha channel that blending leaves slightly under 1.
    SDL_Surface* opaque = SDL_ConvertSurfaceFormat(mSurface, SDL_PIXELFORMAT_RGB24, 0);
    bool saved = opaque && IMG_SavePNG(opaque, path.c_str()) == 0;
    if (!saved)
        Log::Write(LogLevel::Error, fmt::format("Screenshot could not be written to {}: {}", path, IMG_GetError()));
    if (opaque) SDL_FreeSurface(opaque);
    return saved;
}

}  // namespace platform
