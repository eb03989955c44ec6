#pragma once
#include <memory>
#include <string>

#include "platform/Backend.h"
#include "platform/Canvas.h"
#include "platform/Sketch.h"

namespace platform {

// The window back-end and the drawing code live in a library of their own, beside the program,
// loaded by the first need of it (a window, a screenshot, a chart): a headless run maps nothing
// of the window stack.
class WindowModule {
public:
    // What the library offers.
    struct Entry {
        // The window back-end; nullptr, with the reason logged, when no window can be opened.
        Backend* (*createWindow)();
        // A design-sized canvas drawn in software; nullptr, logged, when it cannot be made.
        Canvas* (*createCanvas)();
        // A sketch of the given size whose text uses the fonts of `dataPath`; nullptr, logged,
        // when it cannot be made.
        Sketch* (*createSketch)(int width, int height, const char* dataPath);
    };
    // The library's entry, loaded on first use; nullptr, logged once, when it cannot be loaded.
    static const Entry* Get();
    static std::unique_ptr<Backend> CreateWindow();
    static std::unique_ptr<Canvas> CreateCanvas();
    static std::unique_ptr<Sketch> CreateSketch(int width, int height, const std::string& dataPath);
    // The library's file name and the name of its entry function.
    static constexpr const char* FILE_NAME = "libcropfit_window.so";
    static constexpr const char* ENTRY_NAME = "CropfitWindowEntry";
};

}  // namespace platform
