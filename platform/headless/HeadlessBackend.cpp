/*
 * Stands in for a window: polling never asks to quit, URLs are listed and reported as opened, and
 * screenshots go through a canvas.
 */
#include "platform/headless/HeadlessBackend.h"

#include "platform/Engine.h"
#include "platform/WindowModule.h"

namespace platform {

HeadlessBackend::HeadlessBackend() : mWindowSize{DESIGN_WIDTH, DESIGN_HEIGHT} {}

HeadlessBackend::~HeadlessBackend() = default;

bool HeadlessBackend::PollEvents(Engine&) { return true; }

bool HeadlessBackend::Screenshot(Node* scene, const std::string& path) {
    if (!mCanvas) mCanvas = WindowModule::CreateCanvas();
    if (!mCanvas) return false;
    // Set for each shot, as SetWindowSize may have been called since the last; fractions of a
    // pixel are cut off.
    mCanvas->SetSize(static_cast<int>(mWindowSize.x), static_cast<int>(mWindowSize.y));
    return mCanvas->SavePng(scene, Engine::Get().DataPath(), path);
}

bool HeadlessBackend::OpenUrl(const std::string& url) {
    mUrls.push_back(url);
    return true;
}

}  // namespace platform
