#include <SDL_mixer.h>

#include <cstdlib>
#include <fstream>

#include "platform/Engine.h"
#include "platform/sdl/audio/SdlAudio.h"
#include "tests/support/engine/EngineFixture.h"

namespace {

// One second of silence, 16-bit mono PCM.
void WriteWav(const std::filesystem::path& path) {
    const uint32_t rate = 22050, bytes = rate * 2;
    auto u32 = [](std::ofstream& f, uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& f, uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream f(path, std::ios::binary);
    f.write("RIFF", 4), u32(f, 36 + bytes), f.write("WAVEfmt ", 8), u32(f, 16);
    u16(f, 1), u16(f, 1), u32(f, rate), u32(f, rate * 2), u16(f, 2), u16(f, 16);
    f.write("data", 4), u32(f, bytes);
    std::string silence(bytes, '\0');
    f.write(silence.data(), bytes);
}

}  // namespace

class SdlAudioTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto data = mDataDir / "art";
        std::filesystem::create_directories(data / "audio");
        WriteWav(data / "audio" / "Button.wav");
        WriteWav(data / "audio" / "BGM.wav");
        platform::Engine::Get().SetDataPath(data.string());
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // never the machine's speakers
        mAudio = std::make_unique<platform::SdlAudio>();
        if (!mAudio->DeviceOpen()) GTEST_SKIP() << "no audio device";
    }
    void TearDown() override {
        mAudio.reset();
        EngineFixture::TearDown();
    }
    std::unique_ptr<platform::SdlAudio> mAudio;
};

TEST_F(SdlAudioTest, VolumesReachTheMixerInRange) {
    mAudio->SetMusicVolume(0.5f);
    mAudio->SetSoundVolume(0.25f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    EXPECT_EQ(Mix_Volume(0, -1), 32);
    mAudio->SetSoundVolume(3);
    EXPECT_FLOAT_EQ(mAudio->SoundVolume(), 1);
    EXPECT_EQ(Mix_Volume(15, -1), MIX_MAX_VOLUME);
}

TEST_F(SdlAudioTest, PlaysClipsAndLogsAMissingOneOnce) {
    mAudio->PlayMusic("BGM", true);
    EXPECT_EQ(mAudio->CurrentMusic(), "BGM");
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    mAudio->PlaySound("Button");
    mAudio->PlaySound("Button");  // overlapping sounds mix
    EXPECT_EQ(Mix_Playing(-1), 2);
    mAudio->StopMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(mAudio->CurrentMusic(), "");

    mAudio->PlaySound("Nope");
    mAudio->PlaySound("Nope");
    mAudio->PlayMusic("../audio/BGM", false);  // names never leave the audio folder
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(mLog.Count("Audio clip missing: Nope"), 1u);
    EXPECT_EQ(mLog.Count("Audio clip missing: ../audio/BGM"), 1u);
}
