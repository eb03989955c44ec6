/*
 * Drives AudioMixer with no audio device: clips and music with known samples are handed over, Mix
 * is called directly and the interleaved output is compared with exact sums. The mixer keeps its
 * voices and their positions between calls, so the order and length of the Mixed calls decide what
 * is still playing at each check.
 */
#include <gtest/gtest.h>

#include "platform/sdl/audio/AudioMixer.h"
#include "platform/sdl/audio/MusicStream.h"
#include "platform/sdl/audio/SoundClip.h"
#include "platform/sdl/audio/WavDecoder.h"
#include "tests/platform/sdl/AudioBytes.h"

using platform::AudioMixer;
using platform::MusicStream;
using platform::SoundClip;

namespace {

constexpr int RATE = 44100;

// The length is in frames, so the vector holds one sample per channel for each. With one value
// throughout, a single count over the output checks both sides.
std::shared_ptr<const SoundClip> Constant(int16_t value, size_t frames) {
    return std::make_shared<const SoundClip>(std::vector<int16_t>(frames * AudioMixer::CHANNELS, value));
}

// Stereo music already in the device's format, so the converter passes it through unchanged.
std::unique_ptr<MusicStream> Music(const std::vector<int16_t>& samples, bool loop) {
    const std::string wav = WavBytes(RATE, AudioMixer::CHANNELS, samples);
    std::string error;
    auto decoder = platform::WavDecoder::Open(SDL_RWFromConstMem(wav.data(), wav.size()), error);
    if (!decoder) {
        // ASSERT macros can't be used in a function that returns a value, so the failure is
        // recorded and null returned.
        ADD_FAILURE() << error;
        return nullptr;
    }
    return MusicStream::Open(std::move(decoder), RATE, loop, error);
}

std::vector<int16_t> Mixed(AudioMixer& mixer, int frames) {
    // Filled with a value none of the tests expects, so samples that Mix leaves unwritten show up,
    // even where silence is due.
    std::vector<int16_t> out(frames * AudioMixer::CHANNELS, 1234);
    mixer.Mix(out.data(), frames);
    return out;
}

}  // namespace

TEST(AudioMixerTest, SoundsAddAtTheirVolumeAndSaturateAtFullScale) {
    struct Case {
        const char* name;
        std::vector<int16_t> voices;
        float volume;
        int16_t expected;
    };
    // The loud pairs sum to 60000 and -60000, beyond 16 bits, and must stop at the limits instead
    // of wrapping round.
    const Case cases[] = {
        {"two voices add", {1000, 2000}, 1, 3000}, {"the volume scales the sum", {1000, 2000}, 0.5f, 1500},
        {"volume 0 is silence", {1000}, 0, 0},     {"loud sums clip high", {30000, 30000}, 1, 32767},
        {"and low", {-30000, -30000}, 1, -32768},  {"nothing playing is silence", {}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioMixer mixer;
        mixer.SetSoundVolume(c.volume);
        for (int16_t value : c.voices) mixer.Play(Constant(value, 600));
        const auto out = Mixed(mixer, 600);  // more than one chunk
        EXPECT_EQ(std::count(out.begin(), out.end(), c.expected), static_cast<long>(out.size()));
        // Taken as int, because the magnitude of -32768 is 32768, which an int16_t can't hold.
        EXPECT_EQ(mixer.Peak(), std::abs(int{c.expected}));
    }
}

TEST(AudioMixerTest, AMonoSoundSoundsOnBothSidesAndEndsWithItsFrames) {
    AudioMixer mixer;
    // One channel, so 300 samples are 300 frames, half the length of the stereo sound beside it.
    mixer.Play(std::make_shared<const SoundClip>(std::vector<int16_t>(300, 1000), 1));
    mixer.Play(Constant(2000, 600));
    const auto out = Mixed(mixer, 600);
    EXPECT_EQ(std::count(out.begin(), out.begin() + 600, 3000), 600);  // its 300 frames, both channels
    EXPECT_EQ(std::count(out.begin() + 600, out.end(), 2000), 600);
    EXPECT_EQ(mixer.Voices(), 0);
}

TEST(AudioMixerTest, MusicAddsToTheSoundsAtItsOwnVolume) {
    AudioMixer mixer;
    mixer.SetMusic(Music(std::vector<int16_t>(200, 4000), true));
    mixer.SetMusicVolume(0.25f);
    mixer.SetSoundVolume(0.5f);
    mixer.Play(Constant(1000, 100));
    const auto out = Mixed(mixer, 100);
    // 4000 * 0.25 + 1000 * 0.5 = 1500, in both samples of 100 frames.
    EXPECT_EQ(std::count(out.begin(), out.end(), 1500), 200);
}

TEST(AudioMixerTest, AFinishedSoundFreesItsVoiceAndLeavesSilence) {
    AudioMixer mixer;
    mixer.Play(Constant(1000, 300));
    mixer.Play(Constant(-7, 0));  // empty: done at once
    // A voice is given back by mixing, so even the empty sound counts until the next Mix.
    EXPECT_EQ(mixer.Voices(), 2);
    const auto out = Mixed(mixer, 1000);
    // The right sample of the last sounding frame, then the left sample of the first silent one.
    EXPECT_EQ(out[299 * 2 + 1], 1000);
    EXPECT_EQ(out[300 * 2], 0);
    EXPECT_EQ(std::count(out.begin() + 600, out.end(), 0), 1400);
    EXPECT_EQ(mixer.Voices(), 0);
}

TEST(AudioMixerTest, ASeventeenthSoundTakesTheOldestVoice) {
    AudioMixer mixer;
    mixer.Play(Constant(50, 1000));
    for (int i = 1; i < AudioMixer::VOICES; ++i) mixer.Play(Constant(1, 1000));
    // Only 10 of 1000 frames are mixed, so every voice is still busy when the next sound arrives.
    EXPECT_EQ(Mixed(mixer, 10)[0], 50 + 15);
    mixer.Play(Constant(100, 1000));
    EXPECT_EQ(mixer.Voices(), AudioMixer::VOICES);
    // The 50 is gone and the fifteen ones remain; replacing one of those instead would give 50 +
    // 14 + 100 = 164.
    EXPECT_EQ(Mixed(mixer, 10)[0], 100 + 15);
}

TEST(AudioMixerTest, LoopingMusicWrapsWithoutAGapAndOneShotMusicEnds) {
    std::vector<int16_t> ramp;
    // Every frame differs and the right side is the negated left, so a skipped or repeated frame,
    // a gap at the wrap or swapped sides all show.
    for (int16_t i = 1; i <= 100; ++i) ramp.insert(ramp.end(), {i, static_cast<int16_t>(-i)});
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        AudioMixer mixer;
        mixer.SetMusic(Music(ramp, loop));
        const auto out = Mixed(mixer, 650);
        for (int frame = 0; frame < 650; ++frame) {
            // Frame 250 of the loop is frame 50 of the ramp, whose left sample is 51. Played once,
            // everything from frame 100 on is silence.
            const int16_t expected = loop || frame < 100 ? ramp[frame % 100 * 2] : 0;
            ASSERT_EQ(out[frame * 2], expected) << "frame " << frame;
            ASSERT_EQ(out[frame * 2 + 1], -expected) << "frame " << frame;
        }
        EXPECT_EQ(mixer.MusicPlaying(), loop);
    }
}
