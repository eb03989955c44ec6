/*
 * Decodes a sound through one converter and takes the samples out once, after the flush, when
 * their total is known.
 */
#include "platform/sdl/audio/SoundClip.h"

#include <array>

#include "platform/sdl/audio/AudioMixer.h"
#include "platform/sdl/audio/FormatConverter.h"
#include "platform/sdl/audio/PcmDecoder.h"

namespace platform {

std::shared_ptr<const SoundClip> SoundClip::Decode(PcmDecoder& decoder, int rate, std::string& error) {
    // Mono stays mono; any other channel count becomes stereo.
    FormatConverter converter(decoder.Format(), rate, decoder.Format().channels == 1 ? 1 : AudioMixer::CHANNELS);
    if (!converter.Valid()) {
        error = SDL_GetError();
        return nullptr;
    }
    std::array<Uint8, 4096> buffer;
    // Read gives 0 on an error too, so a file that breaks off yields a clip of what came before.
    for (int bytes; (bytes = decoder.Read(buffer.data(), buffer.size())) > 0;) {
        if (!converter.Put(buffer.data(), bytes)) {
            error = SDL_GetError();
            return nullptr;
        }
    }
    converter.Flush();
    std::vector<int16_t> samples(static_cast<size_t>(converter.Available()) * converter.Channels());
    converter.Get(samples.data(), converter.Available());
    return std::make_shared<const SoundClip>(std::move(samples), converter.Channels());
}

}  // namespace platform
