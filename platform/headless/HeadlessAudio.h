#pragma once
#include <string>
#include <vector>

#include "platform/Backend.h"

namespace platform {

// Plays nothing; remembers what was asked so tests can check it.
class HeadlessAudio : public Audio {
public:
    void PlayMusic(const std::string& clip, bool loop) override;
    void StopMusic() override;
    void PlaySound(const std::string& clip) override;
    void SetMusicVolume(float volume) override;
    void SetSoundVolume(float volume) override;
    float MusicVolume() const override { return mMusicVolume; }
    float SoundVolume() const override { return mSoundVolume; }
    std::string CurrentMusic() const override { return mMusic; }

    bool MusicLooping() const { return mLoop; }
    int MusicStarts() const { return mMusicStarts; }
    // Every sound played, oldest first.
    const std::vector<std::string>& Sounds() const { return mSounds; }
    std::string LastSound() const { return mSounds.empty() ? std::string() : mSounds.back(); }

    // Volumes are kept in 0..1; anything else (NaN included) is pulled into range.
    static float ClampVolume(float volume);

private:
    std::string mMusic;
    bool mLoop = false;
    int mMusicStarts = 0;
    std::vector<std::string> mSounds;
    float mMusicVolume = 1, mSoundVolume = 1;
};

}  // namespace platform
