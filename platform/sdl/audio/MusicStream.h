#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/sdl/audio/FormatConverter.h"
#include "platform/sdl/audio/PcmDecoder.h"

namespace platform {

// Music decoded and converted a piece at a time as it plays, so a long piece costs little memory;
// a looping one goes on from its first frame with no gap.
class MusicStream {
public:
    // nullptr with `error` set when `decoder`'s format cannot be converted for a device at `rate`.
    static std::unique_ptr<MusicStream> Open(std::unique_ptr<PcmDecoder> decoder, int rate, bool loop,
                                             std::string& error);

    // Up to `frames` 16-bit stereo frames into `out`; fewer only once the music has ended.
    int Read(int16_t* out, int frames);
    bool Finished() const { return mEnded && mConverter.Available() == 0; }

private:
    MusicStream(std::unique_ptr<PcmDecoder> decoder, int rate, bool loop);
    // Gives the converter the next piece of the file, or ends the music.
    void Feed();

    std::unique_ptr<PcmDecoder> mDecoder;
    FormatConverter mConverter;
    bool mLoop;
    bool mEnded = false;
    bool mReadSinceStart = false;  // a file with no frames must not loop forever
};

}  // namespace platform
