#pragma once
#include <array>
#include <cstdint>
#include <memory>

namespace platform {

class MusicStream;
class SoundClip;

// Adds the music and up to VOICES overlapping sounds into the buffers the device plays:
// interleaved 16-bit stereo, each source scaled by its volume, the sum saturated at full scale.
// It takes no lock: its owner keeps its calls apart from the device's callback.
class AudioMixer {
public:
    static constexpr int CHANNELS = 2;
    static constexpr int VOICES = 16;

    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Replaces the music (nullptr: none) and hands back the one replaced, so that its file is
    // closed outside the device's lock.
    std::unique_ptr<MusicStream> SetMusic(std::unique_ptr<MusicStream> music);
    // Starts `clip` on a free voice; with all of them busy it takes the oldest sound's voice: the
    // newest sound answers what the player just did, the oldest has mostly been heard.
    void Play(std::shared_ptr<const SoundClip> clip);
    void SetMusicVolume(float volume) { mMusicVolume = volume; }
    void SetSoundVolume(float volume) { mSoundVolume = volume; }

    // Fills `out` with `frames` mixed frames, silence where nothing plays.
    void Mix(int16_t* out, int frames);

    bool MusicPlaying() const;
    // Sounds still playing.
    int Voices() const;
    // The loudest sample of the last buffer mixed (0 = silence).
    int Peak() const { return mPeak; }

private:
    static constexpr int CHUNK = 256;  // frames mixed at a time, on the stack
    struct Voice {
        std::shared_ptr<const SoundClip> clip;  // nullptr = free
        size_t frame = 0;
        uint64_t start = 0;  // order of starting, for the oldest
    };

    void AddMusic(float* sum, int frames);
    void AddVoice(Voice& voice, float* sum, int frames) const;

    std::unique_ptr<MusicStream> mMusic;
    std::array<Voice, VOICES> mVoices;
    uint64_t mStarts = 0;
    float mMusicVolume = 1, mSoundVolume = 1;
    int mPeak = 0;
};

}  // namespace platform
