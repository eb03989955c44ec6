#include "shell/ZRKAudioManager.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "shell/ZRKVolumeDef.h"
#include "storage/ZRKDefSyncData.h"

namespace {

ZRKAudioManager* sInst = nullptr;

// A damaged stored volume must not turn into a loud or undefined one.
float Clamp01(float volume) { return std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f); }

platform::Audio& Audio() { return platform::Engine::Get().GetAudio(); }

}  // namespace

ZRKAudioManager& ZRKAudioManager::Inst() {
    if (!sInst) {
        platform::Node* node = platform::Engine::Get().Scene()->AddChild("AudioManager");
        sInst = node->AddComponent<ZRKAudioManager>();
        // The node goes with the engine's scene; only the pointer needs forgetting.
        platform::SingletonRegistry::Register([] { sInst = nullptr; });
    }
    return *sInst;
}

platform::Task ZRKAudioManager::OnInit() {
    mBGMVolume = ReadBGMVolume();
    mSoundVolume = ReadSoundVolume();
    // Button clicks play on the sound channel, so they follow the sound volume too.
    Audio().SetMusicVolume(mBGMVolume);
    Audio().SetSoundVolume(mSoundVolume);
    PlayBGM("BGM");
    co_return;
}

// Clips are named as shipped under the data folder's "audio/"; the back-end finds the file
// and plays nothing for a clip that is missing.
void ZRKAudioManager::PlayBGM(const std::string& bgmName) {
    if (bgmName == mCurBGMName) return;
    mCurBGMName = bgmName;
    Audio().SetMusicVolume(mBGMVolume);
    Audio().PlayMusic(bgmName, true);
}

void ZRKAudioManager::StopBGM() {
    if (!Audio().CurrentMusic().empty()) Audio().StopMusic();
}

void ZRKAudioManager::PlaySound(const std::string& soundName) { Audio().PlaySound(soundName); }

void ZRKAudioManager::SetBgmVolume(float volume) {
    mBGMVolume = Clamp01(volume);
    Audio().SetMusicVolume(mBGMVolume);
    SaveBGMVolume(mBGMVolume);
}

void ZRKAudioManager::SetSoundVolume(float volume) {
    mSoundVolume = Clamp01(volume);
    Audio().SetSoundVolume(mSoundVolume);
    SaveSoundVolume(mSoundVolume);
}

float ZRKAudioManager::ReadBGMVolume() const {
    return Clamp01(ZRKDefSyncData::shared().getFloatDataByKey(BGM_VOLUME_KEY, ZRKVolumeDef::DEFUALT_BGM_VOLUME));
}

float ZRKAudioManager::ReadSoundVolume() const {
    return Clamp01(ZRKDefSyncData::shared().getFloatDataByKey(SOUND_VOLUME_KEY, ZRKVolumeDef::DEFUALT_SOUND_VOLUME));
}

void ZRKAudioManager::SaveBGMVolume(float volume) {
    ZRKDefSyncData::shared().setFloatDataByKey(BGM_VOLUME_KEY, volume);
}

void ZRKAudioManager::SaveSoundVolume(float volume) {
    ZRKDefSyncData::shared().setFloatDataByKey(SOUND_VOLUME_KEY, volume);
}
