#pragma once
#include <SDL.h>

#include <string>

namespace platform {

// Pictures of the screen written to disk.
class PngFile {
public:
    // Writes an ARGB8888 surface (the canvases' format) as an opaque PNG (the alpha channel that
    // blending leaves slightly under 1 is dropped), creating parent folders; false, logged, on
    // failure, leaving no partial file.
    static bool Save(SDL_Surface* surface, const std::string& path);
    // The same without the log: false with `error` saying why.
    static bool Write(SDL_Surface* surface, const std::string& path, std::string& error);
};

}  // namespace platform
