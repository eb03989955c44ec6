/*
 * Connects the game's audio calls to a mixer that SDL's audio thread drains through Fill. Clips
 * are found, opened and converted on the calling thread, and only the finished stream or sound is
 * handed to the mixer under the device lock. Sounds are decoded once and cached by name, while
 * music is opened anew each time and decoded inside the callback. With no device, volumes and the
 * current music's name are still kept, but no files are opened.
 */
#include "platform/sdl/audio/SdlAudio.h"

#include <fmt/format.h>

#include <filesystem>

#include "platform/AssetPath.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/sdl/audio/MusicStream.h"
#include "platform/sdl/audio/PcmDecoder.h"
#include "platform/sdl/audio/SoundClip.h"

namespace platform {

SdlAudio::SdlAudio() {
    mSubsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_AudioSpec wanted{}, given{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = AudioMixer::CHANNELS;
    wanted.samples = 1024;
    wanted.callback = Fill;
    wanted.userdata = this;
    // The device's own rate spares SDL a second resampling: clips are converted to it once.
    if (mSubsystem)
        mDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, &given,
                                      SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (!mDevice) {
        Log::Write(LogLevel::Warning, fmt::format("No audio device, playing silently: {}", SDL_GetError()));
        return;
    }
    mRate = given.freq;
    // SDL opens devices paused; the callback runs from here on, after mRate is set.
    SDL_PauseAudioDevice(mDevice, 0);
}

SdlAudio::~SdlAudio() {
    // Closing the device first ends the callbacks, which use mMixer, before the members are
    // destroyed.
    if (mDevice) SDL_CloseAudioDevice(mDevice);
    if (mSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// SDL calls this with the device lock held, which is what Locked relies on. A buffer of 4096 bytes
// is 1024 frames.
void SdlAudio::Fill(void* self, Uint8* stream, int bytes) {
    static_cast<SdlAudio*>(self)->mMixer.Mix(reinterpret_cast<int16_t*>(stream),
                                             bytes / static_cast<int>(AudioMixer::CHANNELS * sizeof(int16_t)));
}

template <class Change>
void SdlAudio::Locked(Change&& change) {
    // Without a device there is no callback to keep out, so the change runs unlocked. Keep slow
    // work out of it, because the callback waits meanwhile.
    if (mDevice) SDL_LockAudioDevice(mDevice);
    change();
    if (mDevice) SDL_UnlockAudioDevice(mDevice);
}

int SdlAudio::OutputPeak() const {
    SDL_LockAudioDevice(mDevice);
    const int peak = mMixer.Peak();
    SDL_UnlockAudioDevice(mDevice);
    return peak;
}

std::string SdlAudio::ClipFile(const std::string& clip) {
    const std::string& root = Engine::Get().DataPath();
    std::error_code ec;
    // The order decides: with both files present, the .ogg is played.
    for (const char* ext : {".ogg", ".wav"}) {
        std::string path = AssetPath::Resolve(root, "audio", clip, ext);
        if (!path.empty() && std::filesystem::exists(path, ec)) return path;
    }
    if (mReported.insert(clip).second) Log::Write(LogLevel::Warning, fmt::format("Audio clip missing: {}", clip));
    return {};
}

void SdlAudio::PlayMusic(const std::string& clip, bool loop) {
    StopMusic();
    // Set before anything can fail, so CurrentMusic names the requested clip even when it cannot
    // be heard.
    mMusic = clip;
    if (!mDevice) return;
    std::string path = ClipFile(clip);
    if (path.empty()) return;
    std::string error;
    auto decoder = PcmDecoder::Open(path, error);
    auto stream = decoder ? MusicStream::Open(std::move(decoder), mRate, loop, error) : nullptr;
    if (!stream) {
        Log::Write(LogLevel::Warning, fmt::format("Music {} unreadable: {}", clip, error));
        return;
    }
    // StopMusic has already emptied the mixer, so the stream handed back here is null and nothing
    // is closed under the lock.
    Locked([&] { mMixer.SetMusic(std::move(stream)); });
}

void SdlAudio::StopMusic() {
    mMusic.clear();
    // Declared outside the lambda so that the old stream is destroyed after the lock is released.
    std::unique_ptr<MusicStream> stopped;
    Locked([&] { stopped = mMixer.SetMusic(nullptr); });
}

std::shared_ptr<const SoundClip> SdlAudio::Clip(const std::string& clip) {
    if (auto it = mClips.find(clip); it != mClips.end()) return it->second;
    std::shared_ptr<const SoundClip> sound;
    if (std::string path = ClipFile(clip); !path.empty()) {
        std::string error;
        auto decoder = PcmDecoder::Open(path, error);
        if (decoder) sound = SoundClip::Decode(*decoder, mRate, error);
        if (!sound) Log::Write(LogLevel::Warning, fmt::format("Sound {} unreadable: {}", clip, error));
    }
    // Failures are stored as nullptr too, so a bad clip is neither searched for nor decoded again.
    return mClips[clip] = sound;
}

void SdlAudio::PlaySound(const std::string& clip) {
    if (!mDevice) return;
    // The voice shares ownership of the clip with the cache, so playing copies no samples.
    if (auto sound = Clip(clip)) Locked([&] { mMixer.Play(std::move(sound)); });
}

void SdlAudio::SetMusicVolume(float volume) {
    // The clamped value is kept here as well, so the getter needs no lock.
    mMusicVolume = HeadlessAudio::ClampVolume(volume);
    Locked([&] { mMixer.SetMusicVolume(mMusicVolume); });
}

void SdlAudio::SetSoundVolume(float volume) {
    mSoundVolume = HeadlessAudio::ClampVolume(volume);
    Locked([&] { mMixer.SetSoundVolume(mSoundVolume); });
}

}  // namespace platform
