#pragma once
#include <SDL.h>

#include <memory>
#include <string>

namespace platform {

// PCM frames read from an audio file in the file's own format, from where the last read ended.
class PcmDecoder {
public:
    virtual ~PcmDecoder() = default;
    // Rate (freq), channels and sample format of what Read gives.
    virtual const SDL_AudioSpec& Format() const = 0;
    // Up to `bytes` bytes of whole frames into `out`; 0 at the end of the data or on a read error.
    virtual int Read(Uint8* out, int bytes) = 0;
    // Back to the first frame; false when the source cannot seek.
    virtual bool Rewind() = 0;

    // The decoder of the file at `path`, by its extension (.ogg, else WAV); nullptr with `error`
    // set when the file cannot be read.
    static std::unique_ptr<PcmDecoder> Open(const std::string& path, std::string& error);
};

}  // namespace platform
