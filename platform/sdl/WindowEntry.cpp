#include "platform/WindowModule.h"
#include "platform/draw/SoftwareCanvas.h"
#include "platform/sdl/SdlBackend.h"

// The entry of the window library, looked up by name when the library is loaded.
extern "C" const platform::WindowModule::Entry* CropfitWindowEntry() {
    static const platform::WindowModule::Entry entry{
        .createWindow = []() -> platform::Backend* { return platform::SdlBackend::Create({}).release(); },
        .createCanvas = []() -> platform::Canvas* {
            auto canvas = std::make_unique<platform::SoftwareCanvas>();
            return canvas->Ready() ? canvas.release() : nullptr;
        },
    };
    return &entry;
}
