#pragma once
#include <string>

#include "core/ZRKComponent.h"
#include "core/ZRKIModule.h"

// Background music and sound effects, with the two volumes the player sets.
// Lives on its own scene node "AudioManager" for the whole run.
class ZRKAudioManager : public ZRKComponent, public ZRKIModule {
public:
    static constexpr const char* BGM_VOLUME_KEY = "BGMVolume";
    static constexpr const char* SOUND_VOLUME_KEY = "SoundVolume";

    static ZRKAudioManager& Inst();

    platform::Task OnInit() override;

    // Nothing when `bgmName` is already the current music, playing or stopped.
    void PlayBGM(const std::string& bgmName);
    void StopBGM();
    void PlaySound(const std::string& soundName);

    void SetBgmVolume(float volume);
    void SetSoundVolume(float volume);
    float ReadBGMVolume() const;
    float ReadSoundVolume() const;
    void SaveBGMVolume(float volume);
    void SaveSoundVolume(float volume);

    bool isMusicEnable() const { return mBGMVolume > 0; }
    bool isSoundEnable() const { return mSoundVolume > 0; }
    float BGMVolume() const { return mBGMVolume; }
    float SoundVolume() const { return mSoundVolume; }
    const std::string& CurBGMName() const { return mCurBGMName; }

private:
    float mBGMVolume = 1.0f;
    float mSoundVolume = 1.0f;
    std::string mCurBGMName;
};
