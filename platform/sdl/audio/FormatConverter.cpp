/*
 * Wraps an SDL audio stream whose output is fixed to the mixer's sample format and channels. Input
 * goes in as bytes through Put, and output is counted in whole frames. Valid must hold before the
 * other calls mean anything.
 */
#include "platform/sdl/audio/FormatConverter.h"

#include "platform/sdl/audio/AudioMixer.h"

namespace platform {
namespace {

// Two channels of two bytes: 4 bytes a frame.
constexpr int FRAME_BYTES = AudioMixer::CHANNELS * sizeof(int16_t);

}  // namespace

FormatConverter::FormatConverter(const SDL_AudioSpec& from, int rate)
    : mStream(SDL_NewAudioStream(from.format, from.channels, from.freq, AUDIO_S16SYS, AudioMixer::CHANNELS, rate)) {}

FormatConverter::~FormatConverter() {
    if (mStream) SDL_FreeAudioStream(mStream);
}

bool FormatConverter::Put(const Uint8* data, int bytes) { return SDL_AudioStreamPut(mStream, data, bytes) == 0; }

void FormatConverter::Flush() { SDL_AudioStreamFlush(mStream); }

int FormatConverter::Available() const { return SDL_AudioStreamAvailable(mStream) / FRAME_BYTES; }

int FormatConverter::Get(int16_t* out, int frames) {
    const int bytes = SDL_AudioStreamGet(mStream, out, frames * FRAME_BYTES);
    // SDL returns -1 on an error, which is given out as no frames.
    return bytes > 0 ? bytes / FRAME_BYTES : 0;
}

}  // namespace platform
