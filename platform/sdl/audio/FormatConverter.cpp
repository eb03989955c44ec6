/*
 * Wraps one SDL audio stream that converts format, rate and channels together: bytes go in through
 * Put, and whole frames, sized by the output channels, come out of Get.
 */
#include "platform/sdl/audio/FormatConverter.h"

namespace platform {

FormatConverter::FormatConverter(const SDL_AudioSpec& from, int rate, int channels)
    : mStream(SDL_NewAudioStream(from.format, from.channels, from.freq, AUDIO_S16SYS, channels, rate)),
      mChannels(channels) {}

FormatConverter::~FormatConverter() {
    if (mStream) SDL_FreeAudioStream(mStream);
}

bool FormatConverter::Put(const Uint8* data, int bytes) { return SDL_AudioStreamPut(mStream, data, bytes) == 0; }

void FormatConverter::Flush() { SDL_AudioStreamFlush(mStream); }

int FormatConverter::Available() const { return SDL_AudioStreamAvailable(mStream) / FrameBytes(); }

int FormatConverter::Get(int16_t* out, int frames) {
    const int bytes = SDL_AudioStreamGet(mStream, out, frames * FrameBytes());
    // SDL reports a failure as -1, which callers see as no frames.
    return bytes > 0 ? bytes / FrameBytes() : 0;
}

}  // namespace platform
