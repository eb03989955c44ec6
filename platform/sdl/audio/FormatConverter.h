#pragma once
#include <SDL.h>

#include <cstdint>

#include "platform/sdl/audio/AudioMixer.h"

namespace platform {

// Turns PCM of a file's format into the mixer's: 16-bit at the device's rate, in `channels`
// (the mixer's stereo, or mono for a mono clip, which the mixer spreads over both).
class FormatConverter {
public:
    // Check Valid(): formats SDL cannot convert leave it invalid, with SDL_GetError() telling why.
    FormatConverter(const SDL_AudioSpec& from, int rate, int channels = AudioMixer::CHANNELS);
    ~FormatConverter();
    FormatConverter(const FormatConverter&) = delete;
    FormatConverter& operator=(const FormatConverter&) = delete;

    bool Valid() const { return mStream != nullptr; }
    bool Put(const Uint8* data, int bytes);
    // Once the input has ended: what resampling held back becomes available.
    void Flush();
    // Converted frames ready to be taken.
    int Available() const;
    // Up to `frames` converted frames into `out`; how many were given.
    int Get(int16_t* out, int frames);

    int Channels() const { return mChannels; }

private:
    int FrameBytes() const { return mChannels * static_cast<int>(sizeof(int16_t)); }

    SDL_AudioStream* mStream;
    int mChannels;
};

}  // namespace platform
