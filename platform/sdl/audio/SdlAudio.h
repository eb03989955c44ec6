#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/Backend.h"
#include "platform/sdl/audio/AudioMixer.h"

namespace platform {

class SoundClip;

// Music and sounds mixed on SDL's audio device: clips <data>/audio/<name>.ogg or .wav. Without
// an audio device it stays silent but keeps its state, so the game behaves the same.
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

    bool DeviceOpen() const { return mDevice != 0; }
    // The loudest sample of the last buffer sent to the device (0 = silence): shows that sound
    // flows without anyone listening.
    int OutputPeak() const;

private:
    static void Fill(void* self, Uint8* stream, int bytes);
    // The clip's file, or "" (logged once per name) when there is none.
    std::string ClipFile(const std::string& clip);
    std::shared_ptr<const SoundClip> Clip(const std::string& clip);
    // Runs `change` on the mixer while the device's callback cannot.
    template <class Change>
    void Locked(Change&& change);

    bool mSubsystem = false;
    SDL_AudioDeviceID mDevice = 0;
    int mRate = 0;
    AudioMixer mMixer;
    std::string mMusic;
    std::unordered_map<std::string, std::shared_ptr<const SoundClip>> mClips;  // nullptr = missing or unreadable
    std::unordered_set<std::string> mReported;
    float mMusicVolume = 1, mSoundVolume = 1;
};

}  // namespace platform
