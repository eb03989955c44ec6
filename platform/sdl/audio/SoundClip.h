#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class PcmDecoder;

// A sound decoded whole, ready to mix: interleaved 16-bit stereo frames at the device's rate.
class SoundClip {
public:
    explicit SoundClip(std::vector<int16_t> samples) : mSamples(std::move(samples)) {}

    // All of `decoder`'s frames converted for a device playing at `rate`; nullptr with `error` set
    // when its format cannot be converted.
    static std::shared_ptr<const SoundClip> Decode(PcmDecoder& decoder, int rate, std::string& error);

    const std::vector<int16_t>& Samples() const { return mSamples; }
    size_t Frames() const;

private:
    std::vector<int16_t> mSamples;
};

}  // namespace platform
