#pragma once
#include <memory>
#include <string>

#include "platform/Backend.h"

namespace platform {

// The window's sound: it keeps what the game asks (music, volumes) and loads the audio library
// (the mixer and its decoder) only once something is to be heard, a volume above zero, and the
// system has an audio device; until then, and without a device, it stays silent.
class DeviceAudio : public Audio {
public:
    DeviceAudio();
    ~DeviceAudio() override;
    DeviceAudio(const DeviceAudio&) = delete;
    DeviceAudio& operator=(const DeviceAudio&) = delete;

    void PlayMusic(const std::string& clip, bool loop) override;
    void StopMusic() override;
    void PlaySound(const std::string& clip) override;
    void SetMusicVolume(float volume) override;
    void SetSoundVolume(float volume) override;
    float MusicVolume() const override { return mMusicVolume; }
    float SoundVolume() const override { return mSoundVolume; }
    std::string CurrentMusic() const override { return mMusic; }

    // Whether the audio library plays (loaded, with a device).
    bool Playing() const { return mDevice != nullptr; }

    static constexpr const char* FILE_NAME = "libcropfit_audio.so";
    static constexpr const char* ENTRY_NAME = "CropfitAudioCreate";

private:
    // The device's audio when `volume` is to be heard and a device exists; loads it once.
    Audio* Device(float volume);

    std::unique_ptr<Audio> mDevice;
    bool mTried = false;
    std::string mMusic;
    bool mLoop = false;
    float mMusicVolume = 1, mSoundVolume = 1;
};

}  // namespace platform
