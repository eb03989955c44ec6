#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class PcmDecoder;

// A sound decoded whole, ready to mix: 16-bit frames at the device's rate, interleaved stereo,
// or mono where the sound is (half the memory; the mixer plays it on both sides).
class SoundClip {
public:
    explicit SoundClip(std::vector<int16_t> samples, int channels = 2)
        : mSamples(std::move(samples)), mChannels(channels) {}

    // All of `decoder`'s frames converted for a device playing at `rate`; nullptr with `error` set
    // when its format cannot be converted.
    static std::shared_ptr<const SoundClip> Decode(PcmDecoder& decoder, int rate, std::string& error);

    const std::vector<int16_t>& Samples() const { return mSamples; }
    int Channels() const { return mChannels; }
    size_t Frames() const { return mSamples.size() / static_cast<size_t>(mChannels); }

private:
    std::vector<int16_t> mSamples;
    int mChannels;
};

}  // namespace platform
