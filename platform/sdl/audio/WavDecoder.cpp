/*
 * Has SDL load the WAV's samples into memory, then serves them by copying from a moving position,
 * so rewinding just resets it.
 */
#include "platform/sdl/audio/WavDecoder.h"

#include <algorithm>
#include <cstring>

namespace platform {

std::unique_ptr<WavDecoder> WavDecoder::Open(SDL_RWops* source, std::string& error) {
    std::unique_ptr<WavDecoder> decoder(new WavDecoder);
    // The 1 has SDL close the source, on failure too.
    if (!SDL_LoadWAV_RW(source, 1, &decoder->mFormat, &decoder->mData, &decoder->mLength)) {
        error = SDL_GetError();
        return nullptr;
    }
    return decoder;
}

WavDecoder::~WavDecoder() { SDL_FreeWAV(mData); }

int WavDecoder::Read(Uint8* out, int bytes) {
    const Uint32 frame = SDL_AUDIO_BITSIZE(mFormat.format) / 8 * mFormat.channels;
    // Rounds down to whole frames: with 6-byte frames, a 4096-byte buffer gets 4092. A partial
    // frame at the end of the data gives 0, which reads as the end.
    const Uint32 count = std::min<Uint32>(bytes, mLength - mPosition) / frame * frame;
    std::memcpy(out, mData + mPosition, count);
    mPosition += count;
    return static_cast<int>(count);
}

bool WavDecoder::Rewind() {
    mPosition = 0;
    return true;
}

}  // namespace platform
