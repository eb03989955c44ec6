/*
 * Keeps the latest music and a growing list of sounds; stopping forgets the clip but leaves the
 * loop flag and the start count.
 */
#include "platform/headless/HeadlessAudio.h"

#include <algorithm>
#include <cmath>

namespace platform {

float HeadlessAudio::ClampVolume(float volume) {
    // NaN compares false with both bounds, so the clamp would not pull it into range.
    if (std::isnan(volume)) return 0;
    return std::clamp(volume, 0.f, 1.f);
}

void HeadlessAudio::PlayMusic(const std::string& clip, bool loop) {
    mMusic = clip;
    mLoop = loop;
    ++mMusicStarts;
}

void HeadlessAudio::StopMusic() { mMusic.clear(); }

void HeadlessAudio::PlaySound(const std::string& clip) { mSounds.push_back(clip); }

void HeadlessAudio::SetMusicVolume(float volume) { mMusicVolume = ClampVolume(volume); }

void HeadlessAudio::SetSoundVolume(float volume) { mSoundVolume = ClampVolume(volume); }

}  // namespace platform
