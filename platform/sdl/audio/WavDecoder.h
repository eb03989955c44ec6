#pragma once
#include "platform/sdl/audio/PcmDecoder.h"

namespace platform {

// A WAV file, loaded whole: small enough for sounds, and music read from memory.
class WavDecoder : public PcmDecoder {
public:
    // Takes `source` (closed whatever happens); nullptr with `error` set when it is no readable WAV.
    static std::unique_ptr<WavDecoder> Open(SDL_RWops* source, std::string& error);
    ~WavDecoder() override;
    WavDecoder(const WavDecoder&) = delete;
    WavDecoder& operator=(const WavDecoder&) = delete;

    const SDL_AudioSpec& Format() const override { return mFormat; }
    int Read(Uint8* out, int bytes) override;
    bool Rewind() override;

private:
    WavDecoder() = default;

    SDL_AudioSpec mFormat{};
    Uint8* mData = nullptr;
    Uint32 mLength = 0, mPosition = 0;
};

}  // namespace platform
