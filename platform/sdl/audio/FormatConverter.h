#pragma once
#include <SDL.h>

#include <cstdint>

namespace platform {

// Turns PCM of a file's format into the mixer's: 16-bit stereo at the device's rate.
class FormatConverter {
public:
    // Check Valid(): formats SDL cannot convert leave it invalid, with SDL_GetError() telling why.
    FormatConverter(const SDL_AudioSpec& from, int rate);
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

private:
    SDL_AudioStream* mStream;
};

}  // namespace platform
