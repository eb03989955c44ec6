#include "platform/sdl/audio/SdlAudio.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cmath>
#include <filesystem>

#include "platform/AssetPath.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/headless/HeadlessAudio.h"

namespace platform {
namespace {

int MixVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

}  // namespace

SdlAudio::SdlAudio() {
    mSubsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!mSubsystem || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Write(LogLevel::Warning, fmt::format("No audio device, playing silently: {}", SDL_GetError()));
        return;
    }
    mOpen = true;
    Mix_AllocateChannels(16);  // overlapping sounds mix
    Mix_VolumeMusic(MixVolume(mMusicVolume));
    Mix_Volume(-1, MixVolume(mSoundVolume));
}

SdlAudio::~SdlAudio() {
    if (mOpen) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
    }
    if (mMusicData) Mix_FreeMusic(mMusicData);
    for (auto& [name, chunk] : mChunks)
        if (chunk) Mix_FreeChunk(chunk);
    if (mOpen) Mix_CloseAudio();
    if (mSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::ClipFile(const std::string& clip) {
    const std::string& root = Engine::Get().DataPath();
    std::error_code ec;
    for (const char* ext : {".ogg", ".wav"}) {
        std::string path = AssetPath::Resolve(root, "audio", clip, ext);
        if (!path.empty() && std::filesystem::exists(path, ec)) return path;
    }
    if (mReported.insert(clip).second) Log::Write(LogLevel::Warning, fmt::format("Audio clip missing: {}", clip));
    return {};
}

void SdlAudio::PlayMusic(const std::string& clip, bool loop) {
    StopMusic();
    mMusic = clip;
    if (!mOpen) return;
    std::string path = ClipFile(clip);
    if (path.empty()) return;
    mMusicData = Mix_LoadMUS(path.c_str());
    if (!mMusicData) {
        Log::Write(LogLevel::Warning, fmt::format("Music {} unreadable: {}", clip, Mix_GetError()));
        return;
    }
    Mix_PlayMusic(mMusicData, loop ? -1 : 1);
}

void SdlAudio::StopMusic() {
    mMusic.clear();
    if (!mMusicData) return;
    Mix_HaltMusic();
    Mix_FreeMusic(mMusicData);
    mMusicData = nullptr;
}

Mix_Chunk* SdlAudio::Chunk(const std::string& clip) {
    if (auto it = mChunks.find(clip); it != mChunks.end()) return it->second;
    std::string path = ClipFile(clip);
    Mix_Chunk* chunk = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
    if (!path.empty() && !chunk)
        Log::Write(LogLevel::Warning, fmt::format("Sound {} unreadable: {}", clip, Mix_GetError()));
    mChunks[clip] = chunk;
    return chunk;
}

void SdlAudio::PlaySound(const std::string& clip) {
    if (!mOpen) return;
    if (Mix_Chunk* chunk = Chunk(clip)) Mix_PlayChannel(-1, chunk, 0);
}

void SdlAudio::SetMusicVolume(float volume) {
    mMusicVolume = HeadlessAudio::ClampVolume(volume);
    if (mOpen) Mix_VolumeMusic(MixVolume(mMusicVolume));
}

void SdlAudio::SetSoundVolume(float volume) {
    mSoundVolume = HeadlessAudio::ClampVolume(volume);
    if (mOpen) Mix_Volume(-1, MixVolume(mSoundVolume));
}

}  // namespace platform
