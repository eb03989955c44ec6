#pragma once
#define OV_EXCLUDE_STATIC_CALLBACKS  // the library's stdio callbacks go unused: files come as SDL_RWops
#include <vorbis/vorbisfile.h>

#include "platform/sdl/audio/PcmDecoder.h"

namespace platform {

// An Ogg Vorbis file, decoded as it is read.
class OggDecoder : public PcmDecoder {
public:
    // Takes `source` (closed whatever happens); nullptr with `error` set when it holds no
    // readable Vorbis stream.
    static std::unique_ptr<OggDecoder> Open(SDL_RWops* source, std::string& error);
    ~OggDecoder() override;
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;

    const SDL_AudioSpec& Format() const override { return mFormat; }
    int Read(Uint8* out, int bytes) override;
    bool Rewind() override;

private:
    OggDecoder() = default;

    OggVorbis_File mFile{};
    SDL_AudioSpec mFormat{};
};

}  // namespace platform
