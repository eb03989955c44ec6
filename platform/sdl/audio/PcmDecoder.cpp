/*
 * Opens the file and passes it to the decoder its name calls for, which then has the duty of
 * closing it, even on failure.
 */
#include "platform/sdl/audio/PcmDecoder.h"

#include "platform/sdl/audio/OggDecoder.h"
#include "platform/sdl/audio/WavDecoder.h"

namespace platform {

std::unique_ptr<PcmDecoder> PcmDecoder::Open(const std::string& path, std::string& error) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        error = SDL_GetError();
        return nullptr;
    }
    if (path.ends_with(".ogg")) return OggDecoder::Open(file, error);
    return WavDecoder::Open(file, error);
}

}  // namespace platform
