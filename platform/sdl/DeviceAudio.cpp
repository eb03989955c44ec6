/*
 * Forwards sound requests to an audio object made by a plugin, which Device() tries to load at
 * most once. Music and volumes are stored here first, so they can be reported whether or not a
 * device exists. A sound asked for without one is dropped.
 */
#include "platform/sdl/DeviceAudio.h"

#include <SDL.h>

#include "platform/Log.h"
#include "platform/Plugin.h"
#include "platform/headless/HeadlessAudio.h"

namespace platform {
namespace {

bool HasDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    const int devices = SDL_GetNumAudioDevices(0);  // -1: the driver cannot tell, so try
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return devices != 0;
}

}  // namespace

DeviceAudio::DeviceAudio() = default;

DeviceAudio::~DeviceAudio() = default;

Audio* DeviceAudio::Device(float volume) {
    // A zero volume returns before mTried is set, so a later audible call can still load the
    // library.
    if (mDevice || mTried || volume <= 0) return mDevice.get();
    // Set before the probe, so a failure is final and not repeated for each sound.
    mTried = true;
    if (!HasDevice()) {
        Log::Write(LogLevel::Warning, "No audio device, playing silently");
        return nullptr;
    }
    auto create = reinterpret_cast<Audio* (*)()>(Plugin::Function(FILE_NAME, ENTRY_NAME));
    mDevice.reset(create ? create() : nullptr);
    if (mDevice) {
        mDevice->SetMusicVolume(mMusicVolume);
        mDevice->SetSoundVolume(mSoundVolume);
    }
    return mDevice.get();
}

void DeviceAudio::PlayMusic(const std::string& clip, bool loop) {
    mMusic = clip;
    mLoop = loop;
    if (Audio* device = Device(mMusicVolume)) device->PlayMusic(clip, loop);
}

void DeviceAudio::StopMusic() {
    mMusic.clear();
    if (mDevice) mDevice->StopMusic();
}

void DeviceAudio::PlaySound(const std::string& clip) {
    if (Audio* device = Device(mSoundVolume)) device->PlaySound(clip);
}

void DeviceAudio::SetMusicVolume(float volume) {
    mMusicVolume = HeadlessAudio::ClampVolume(volume);
    // Read before Device(), which may fill mDevice: a device that appears during this call has not
    // yet been told of the stored music.
    const bool loading = !mDevice;
    Audio* device = Device(mMusicVolume);
    if (!device) return;
    device->SetMusicVolume(mMusicVolume);
    if (loading && !mMusic.empty()) device->PlayMusic(mMusic, mLoop);  // what was asked while silent
}

void DeviceAudio::SetSoundVolume(float volume) {
    mSoundVolume = HeadlessAudio::ClampVolume(volume);
    if (mDevice) mDevice->SetSoundVolume(mSoundVolume);
}

}  // namespace platform
