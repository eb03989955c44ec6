/*
 * Pulls music through decoder and converter on demand: Read takes converted frames and calls Feed
 * for more input until the request is met or the music ends. Feed either adds a piece, rewinds for
 * a loop, or flushes and sets mEnded for good.
 */
#include "platform/sdl/audio/MusicStream.h"

#include <array>

#include "platform/sdl/audio/AudioMixer.h"

namespace platform {

std::unique_ptr<MusicStream> MusicStream::Open(std::unique_ptr<PcmDecoder> decoder, int rate, bool loop,
                                               std::string& error) {
    std::unique_ptr<MusicStream> stream(new MusicStream(std::move(decoder), rate, loop));
    if (stream->mConverter.Valid()) return stream;
    error = SDL_GetError();
    return nullptr;
}

// The converter is built from the decoder's format, so mDecoder has to stay declared before
// mConverter.
MusicStream::MusicStream(std::unique_ptr<PcmDecoder> decoder, int rate, bool loop)
    : mDecoder(std::move(decoder)), mConverter(mDecoder->Format(), rate), mLoop(loop) {}

int MusicStream::Read(int16_t* out, int frames) {
    int done = mConverter.Get(out, frames);
    while (done < frames && !mEnded) {
        Feed();
        // Also runs after the Feed that ended the music, collecting the flushed tail. What does
        // not fit waits for the next Read, which is why Finished checks the converter as well.
        done += mConverter.Get(out + static_cast<ptrdiff_t>(done) * AudioMixer::CHANNELS, frames - done);
    }
    return done;
}

void MusicStream::Feed() {
    std::array<Uint8, 4096> buffer;
    const int bytes = mDecoder->Read(buffer.data(), buffer.size());
    if (bytes > 0 && mConverter.Put(buffer.data(), bytes)) {
        mReadSinceStart = true;
        return;
    }
    // The first frames follow the last ones in the converter, so the resampling runs on across.
    if (bytes == 0 && mLoop && mReadSinceStart && mDecoder->Rewind()) {
        // Cleared until new data arrives, so a second end straight after a rewind stops the music.
        mReadSinceStart = false;
        return;
    }
    mConverter.Flush();
    mEnded = true;
}

}  // namespace platform
