#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Canvas.h"
#include "platform/headless/HeadlessAudio.h"

namespace platform {

// No window and no sound: frames cost only the simulation. Screenshots still work, drawn by
// the software renderer (the drawing library is loaded by the first), so automation and the
// level tools can capture scenes on a server.
class HeadlessBackend : public Backend {
public:
    HeadlessBackend();
    ~HeadlessBackend() override;

    bool Headless() const override { return true; }
    bool PollEvents(Engine& engine) override;
    bool Present(Node*) override { return false; }
    double FramePeriod(bool, bool) const override { return 0; }
    bool Screenshot(Node* scene, const std::string& path) override;
    Audio& GetAudio() override { return mAudio; }
    HeadlessAudio& Recorder() { return mAudio; }
    Vec2 WindowSize() const override { return mWindowSize; }
    // Pixels of the window this run pretends to have (the design's by default): fitting,
    // anchors and screenshots follow it.
    void SetWindowSize(Vec2 pixels) { mWindowSize = pixels; }
    // Records the URL instead of opening it.
    bool OpenUrl(const std::string& url) override;
    const std::vector<std::string>& OpenedUrls() const { return mUrls; }

private:
    HeadlessAudio mAudio;
    std::unique_ptr<Canvas> mCanvas;  // made by the first screenshot, kept for the next
    Vec2 mWindowSize;
    std::vector<std::string> mUrls;
};

}  // namespace platform
