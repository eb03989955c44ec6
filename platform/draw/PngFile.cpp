#include "platform/draw/PngFile.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/Log.h"

namespace platform {

namespace {

void Fail(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

// Writes 32-bit rows (B, G, R, A in memory) as RGB. libpng reports a failure by jumping back
// here, so nothing with a destructor lives in this frame.
bool WriteRows(std::FILE* file, const SDL_Surface* surface, std::string& error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, Fail, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "out of memory";
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(surface->w), static_cast<png_uint_32>(surface->h), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The screen's flat areas compress as well unfiltered at the fastest level, in a quarter of
    // the time of the adaptive filters at the default level.
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < surface->h; ++y)
        png_write_row(png, static_cast<png_const_bytep>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool PngFile::Write(SDL_Surface* surface, const std::string& path, std::string& error) {
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    bool saved = false;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        error = "not an ARGB8888 surface";
    } else if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        saved = WriteRows(file, surface, error);
        saved = std::fclose(file) == 0 && saved;
        if (!saved) std::filesystem::remove(path, ec);
    } else {
        error = std::strerror(errno);
    }
    return saved;
}

bool PngFile::Save(SDL_Surface* surface, const std::string& path) {
    std::string error;
    if (Write(surface, path, error)) return true;
    Log::Write(LogLevel::Error, "Screenshot could not be written to " + path + ": " + error);
    return false;
}

}  // namespace platform
