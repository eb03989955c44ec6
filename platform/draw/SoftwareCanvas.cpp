/*
 * Draws scenes onto a surface in memory and saves them as PNG files. Make builds the surface, its
 * renderer and the SdlRenderer in turn, each resting on the one before, and Release undoes them in
 * reverse. If a step fails mDraw stays empty, which the drawing methods test first.
 */
#include "platform/draw/SoftwareCanvas.h"

#include <fmt/format.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/draw/PngFile.h"
#include "platform/draw/SdlRenderer.h"

namespace platform {

SoftwareCanvas::SoftwareCanvas() { Make(static_cast<int>(DESIGN_WIDTH), static_cast<int>(DESIGN_HEIGHT)); }

SoftwareCanvas::~SoftwareCanvas() { Release(); }

void SoftwareCanvas::Make(int width, int height) {
    mSurface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (mSurface) mRenderer = SDL_CreateSoftwareRenderer(mSurface);
    // Also reached with no surface, as mRenderer is then still null.
    if (mRenderer)
        mDraw = std::make_unique<SdlRenderer>(mRenderer, mSurface);
    else
        Log::Write(LogLevel::Error, fmt::format("Screenshot canvas could not be created: {}", SDL_GetError()));
}

void SoftwareCanvas::Release() {
    mDraw.reset();  // its textures belong to the renderer
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    if (mSurface) SDL_FreeSurface(mSurface);
    // Make may fail early after this, and its test must not find the old pointer.
    mRenderer = nullptr;
    mSurface = nullptr;
}

void SoftwareCanvas::SetSize(int width, int height) {
    // After a failed creation there is no surface, so asking for the same size tries again.
    if (width < 1 || height < 1 || (mSurface && mSurface->w == width && mSurface->h == height)) return;
    Release();
    Make(width, height);
}

bool SoftwareCanvas::Draw(Node* scene, const std::string& dataPath) {
    if (!mDraw) return false;
    mDraw->Draw(scene, dataPath);
    return true;
}

const QuadList* SoftwareCanvas::LastFrame() const { return mDraw ? &mDraw->LastFrame() : nullptr; }

bool SoftwareCanvas::SavePng(Node* scene, const std::string& dataPath, const std::string& path) {
    if (!mDraw) return false;
    // This empties the frame record, so LastFrame has no quads after a save.
    mDraw->DrawThrough(scene, dataPath);
    return PngFile::Save(mSurface, path);
}

}  // namespace platform
