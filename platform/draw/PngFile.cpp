#include "platform/draw/PngFile.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <filesystem>

#include "platform/Log.h"

namespace platform {

bool PngFile::Save(SDL_Surface* surface, const std::string& path) {
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    SDL_Surface* opaque = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
    bool saved = opaque && IMG_SavePNG(opaque, path.c_str()) == 0;
    if (!saved)
        Log::Write(LogLevel::Error, fmt::format("Screenshot could not be written to {}: {}", path, IMG_GetError()));
    if (opaque) SDL_FreeSurface(opaque);
    return saved;
}

}  // namespace platform
