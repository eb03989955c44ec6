/*
 * Mix works through the output in chunks: AddMusic and AddVoice add scaled samples into a float
 * buffer, and only the finished sum is rounded and saturated. Loud sources can thus pass full
 * scale and partly cancel before anything is clipped. A voice shares its clip but has its own
 * position, so one clip can sound on several voices at once.
 */
#include "platform/sdl/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/sdl/audio/MusicStream.h"
#include "platform/sdl/audio/SoundClip.h"

namespace platform {
namespace {

int16_t Saturate(float sample) { return static_cast<int16_t>(std::clamp(std::lround(sample), -32768L, 32767L)); }

}  // namespace

AudioMixer::AudioMixer() = default;

AudioMixer::~AudioMixer() = default;

std::unique_ptr<MusicStream> AudioMixer::SetMusic(std::unique_ptr<MusicStream> music) {
    std::swap(mMusic, music);
    return music;
}

void AudioMixer::Play(std::shared_ptr<const SoundClip> clip) {
    // A free voice ranks before any busy one, the oldest busy one before the others.
    auto rank = [](const Voice& voice) { return voice.clip ? voice.start : 0; };
    // Starts count from 1, so the 0 of a free voice ranks below any busy one: ranks 5, 0, 3 pick
    // the second voice, ranks 5, 4, 3 the third.
    Voice& voice =
        *std::min_element(mVoices.begin(), mVoices.end(), [&](auto& a, auto& b) { return rank(a) < rank(b); });
    voice = {std::move(clip), 0, ++mStarts};
}

void AudioMixer::Mix(int16_t* out, int frames) {
    mPeak = 0;
    while (frames > 0) {
        const int count = std::min(frames, CHUNK);
        std::array<float, size_t{CHUNK} * CHANNELS> sum{};
        AddMusic(sum.data(), count);
        for (Voice& voice : mVoices) AddVoice(voice, sum.data(), count);
        for (int i = 0; i < count * CHANNELS; ++i) {
            out[i] = Saturate(sum[i]);
            mPeak = std::max(mPeak, std::abs(int{out[i]}));
        }
        out += static_cast<ptrdiff_t>(count) * CHANNELS;
        frames -= count;
    }
}

void AudioMixer::AddMusic(float* sum, int frames) {
    if (!mMusic) return;
    std::array<int16_t, size_t{CHUNK} * CHANNELS> music;
    const int got = mMusic->Read(music.data(), frames);
    // Only the `got` frames were written; the rest of `music` is uninitialised and must stay out
    // of the sum.
    for (int i = 0; i < got * CHANNELS; ++i) sum[i] += music[i] * mMusicVolume;
}

void AudioMixer::AddVoice(Voice& voice, float* sum, int frames) const {
    if (!voice.clip) return;
    // A clip of 600 frames gives 256, 256, then 88 and is freed at its end, so a busy voice never
    // lies past it and the subtraction cannot wrap.
    const size_t count = std::min<size_t>(frames, voice.clip->Frames() - voice.frame);
    const int16_t* samples = voice.clip->Samples().data() + voice.frame * static_cast<size_t>(voice.clip->Channels());
    if (voice.clip->Channels() == CHANNELS) {
        for (size_t i = 0; i < count * CHANNELS; ++i) sum[i] += samples[i] * mSoundVolume;
    } else {  // mono: the same on both sides
        for (size_t f = 0; f < count; ++f) {
            const float s = samples[f] * mSoundVolume;
            sum[2 * f] += s;
            sum[2 * f + 1] += s;
        }
    }
    voice.frame += count;
    if (voice.frame == voice.clip->Frames()) voice.clip.reset();  // a one-shot sound frees its voice
}

bool AudioMixer::MusicPlaying() const { return mMusic && !mMusic->Finished(); }

int AudioMixer::Voices() const {
    return static_cast<int>(std::count_if(mVoices.begin(), mVoices.end(), [](auto& v) { return v.clip != nullptr; }));
}

}  // namespace platform
