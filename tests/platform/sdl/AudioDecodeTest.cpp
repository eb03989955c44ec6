/*
 * Writes sound files into the fixture's data folder, opens them with PcmDecoder and checks what
 * comes out. The decoder goes either to SoundClip, which decodes the sound as a whole, or to
 * MusicStream, which is read in frames. Each step reports failure by an empty result and a reason
 * in the error string, so a step is checked before the next one uses its result.
 */
#include <gtest/gtest.h>

#include "platform/sdl/audio/AudioMixer.h"
#include "platform/sdl/audio/MusicStream.h"
#include "platform/sdl/audio/PcmDecoder.h"
#include "platform/sdl/audio/SoundClip.h"
#include "tests/platform/sdl/AudioBytes.h"
#include "tests/support/engine/EngineFixture.h"

using platform::AudioMixer;
using platform::MusicStream;
using platform::PcmDecoder;
using platform::SoundClip;

namespace {

// Differs from the 48000 and 22050 Hz of the test files, so rates are converted both down and up.
constexpr int RATE = 44100;

}  // namespace

class AudioDecodeTest : public EngineFixture {
protected:
    // Returns the path, so that a call can stand directly in the argument of PcmDecoder::Open.
    std::string Write(const std::string& name, const std::string& bytes) {
        const auto path = mDataDir / name;
        WriteBytes(path, bytes);
        return path.string();
    }
};

TEST_F(AudioDecodeTest, AnOggFileIsResampledToTheDeviceRate) {
    std::string error;
    auto decoder = PcmDecoder::Open(Write("Tone.ogg", ToneOgg()), error);
    ASSERT_TRUE(decoder) << error;
    EXPECT_EQ(decoder->Format().freq, 48000);
    EXPECT_EQ(decoder->Format().channels, 2);

    auto clip = SoundClip::Decode(*decoder, RATE, error);
    ASSERT_TRUE(clip) << error;
    // Half a second is 22050 frames at this rate; left at 48000 Hz it would be 24000, far outside
    // the tolerance.
    EXPECT_NEAR(clip->Frames(), RATE / 2, 50);
    const auto& samples = clip->Samples();
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    // Half of full scale is 16384; the margin allows for lossy coding and resampling.
    EXPECT_NEAR(*high, 16384, 1000);
    EXPECT_NEAR(*low, -16384, 1000);
}

// Kept mono (half the memory of stereo); the mixer plays it on both sides.
TEST_F(AudioDecodeTest, AMonoWavAtAnotherRateStaysMonoAtTheDeviceRate) {
    std::string error;
    auto decoder = PcmDecoder::Open(Write("Low.wav", WavBytes(22050, 1, std::vector<int16_t>(2205, 8000))), error);
    ASSERT_TRUE(decoder) << error;
    auto clip = SoundClip::Decode(*decoder, RATE, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Channels(), 1);
    // 2205 frames at 22050 Hz last a tenth of a second, which is 4410 frames at 44100 Hz.
    EXPECT_NEAR(clip->Frames(), 4410, 10);
    EXPECT_EQ(clip->Samples().size(), clip->Frames());
    // A frame well inside the clip, away from the ends where a resampler may ripple.
    EXPECT_NEAR(clip->Samples()[2000], 8000, 80);
}

TEST_F(AudioDecodeTest, DamagedFilesAreRefusedWithAReason) {
    const std::string wav = WavBytes(22050, 1, std::vector<int16_t>(100, 1));
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"CutHeader.ogg", ToneOgg().substr(0, 40)},
        {"CutHeader.wav", wav.substr(0, 30)},
        {"Text.ogg", "not a sound at all"},
        {"Text.wav", "not a sound at all"},
        {"Empty.ogg", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case, so a reason left by an earlier file can't satisfy the check.
        std::string error;
        EXPECT_FALSE(PcmDecoder::Open(Write(c.name, c.bytes), error));
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_FALSE(PcmDecoder::Open((mDataDir / "Absent.wav").string(), error));
    EXPECT_FALSE(error.empty());
}

// Both cuts leave enough of the file for the decoder and the stream to open; the difference shows
// only on reading. Looping is asked for in both cases, yet the stream cut in its first page must
// end instead of looping over nothing.
TEST_F(AudioDecodeTest, MusicCutShortLoopsWhatItHoldsOrEnds) {
    const std::string tone = ToneOgg();
    const struct {
        const char* name;
        size_t bytes;
        bool plays;
    } cases[] = {
        {"in its second page", tone.size() * 3 / 4, true},
        {"in its first page", 4200, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto decoder = PcmDecoder::Open(Write("Cut.ogg", tone.substr(0, c.bytes)), error);
        ASSERT_TRUE(decoder) << error;
        auto music = MusicStream::Open(std::move(decoder), RATE, true, error);
        ASSERT_TRUE(music) << error;
        // One second of stereo; the whole tone lasts half a second, so filling it takes looping.
        std::vector<int16_t> out(RATE * AudioMixer::CHANNELS);  // several times what it holds
        EXPECT_EQ(music->Read(out.data(), RATE) == RATE, c.plays);
        EXPECT_EQ(music->Finished(), !c.plays);
    }
}
