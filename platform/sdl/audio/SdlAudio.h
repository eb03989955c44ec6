#pragma once
#include <SDL_mixer.h>

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/Backend.h"

namespace platform {

// Music and sounds through SDL_mixer: clips <data>/audio/<name>.ogg or .wav. Without an audio
// device it stays silent but keeps its state, so the game behaves the same.
class SdlAudio : public Audio {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void PlayMusic(const std::string& clip, bool loop) override;
    void StopMusic() override;
    void PlaySound(const std::string& clip) override;
    void SetMusicVolume(float volume) override;
    void SetSoundVolume(float volume) override;
    float MusicVolume() const override { return mMusicVolume; }
    float SoundVolume() const override { return mSoundVolume; }
    std::string CurrentMusic() const override { return mMusic; }

    bool DeviceOpen() const { return mOpen; }

private:
    // The clip's file, or "" (logged once per name) when there is none.
    std::string ClipFile(const std::string& clip);
    Mix_Chunk* Chunk(const std::string& clip);

    bool mSubsystem = false;
    bool mOpen = false;
    std::string mMusic;
    Mix_Music* mMusicData = nullptr;
    std::unordered_map<std::string, Mix_Chunk*> mChunks;  // nullptr = missing
    std::unordered_set<std::string> mReported;
    float mMusicVolume = 1, mSoundVolume = 1;
};

}  // namespace platform
