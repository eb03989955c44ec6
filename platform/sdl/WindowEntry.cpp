/*
 * Gives the loader of this library a table of factories for the window backend, the canvas and the
 * sketch. Each returns a raw pointer released from its unique_ptr, so the caller owns the object.
 */
#include "platform/WindowModule.h"
#include "platform/draw/SoftwareCanvas.h"
#include "platform/draw/SoftwareSketch.h"
#include "platform/sdl/SdlBackend.h"

// The entry of the window library, looked up by name when the library is loaded.
extern "C" const platform::WindowModule::Entry* CropfitWindowEntry() {
    static const platform::WindowModule::Entry entry{
        .createWindow = []() -> platform::Backend* { return platform::SdlBackend::Create({}).release(); },
        .createCanvas = []() -> platform::Canvas* {
            auto canvas = std::make_unique<platform::SoftwareCanvas>();
            // An object that is not ready is destroyed here by its unique_ptr, and the caller sees
            // only nullptr.
            return canvas->Ready() ? canvas.release() : nullptr;
        },
        .createSketch = [](int width, int height, const char* dataPath) -> platform::Sketch* {
            auto sketch = std::make_unique<platform::SoftwareSketch>(width, height, dataPath);
            return sketch->Ready() ? sketch.release() : nullptr;
        },
    };
    return &entry;
}
