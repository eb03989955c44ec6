/*
 * Plays real files through an SDL audio device that makes no sound, and judges the result by the
 * peak level of what the device was sent. SetUp writes good and cut-off files into an audio folder
 * and points the engine's data path there, so clips are then asked for by name. The device takes
 * its buffers on its own schedule, so the tests wait for a level instead of reading it once.
 */
#include <SDL.h>

#include <cmath>
#include <cstdlib>

#include "platform/Engine.h"
#include "platform/sdl/audio/SdlAudio.h"
#include "tests/platform/sdl/AudioBytes.h"
#include "tests/support/engine/EngineFixture.h"

namespace {

// Whether the device is sent a buffer that is `loud` (or silent) within `seconds`.
bool Sent(const platform::SdlAudio& audio, bool loud, double seconds = 2) {
    // Returns at the first matching buffer, so a true answer is quick, while false takes the whole
    // time allowed.
    for (Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000); SDL_GetTicks64() < end; SDL_Delay(5))
        if ((audio.OutputPeak() > 0) == loud) return true;
    return false;
}

}  // namespace

class SdlAudioTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto audio = mDataDir / "art" / "audio";
        std::filesystem::create_directories(audio);
        const std::string sound = WavBytes(22050, 1, std::vector<int16_t>(11025, 8000));
        const std::string music = ToneOgg();
        WriteBytes(audio / "Button.wav", sound);
        WriteBytes(audio / "BGM.ogg", music);
        WriteBytes(audio / "CutSound.wav", sound.substr(0, 30));
        WriteBytes(audio / "CutMusic.ogg", music.substr(0, 40));
        platform::Engine::Get().SetDataPath((mDataDir / "art").string());
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // never the machine's speakers
    }
    std::unique_ptr<platform::SdlAudio> Open() {
        auto audio = std::make_unique<platform::SdlAudio>();
        // ADD_FAILURE is used because gtest's ASSERT macros return without a value and do not
        // compile in a function that returns one.
        if (!audio->DeviceOpen()) ADD_FAILURE() << "the dummy audio device did not open";
        return audio;
    }
};

TEST_F(SdlAudioTest, MusicAndSoundsReachTheDeviceAtTheirVolumes) {
    auto audio = Open();
    audio->SetMusicVolume(0);
    audio->SetSoundVolume(-1);
    EXPECT_FLOAT_EQ(audio->SoundVolume(), 0);
    audio->PlayMusic("BGM", true);
    audio->PlaySound("Button");
    // Both are started at volume 0, the sound's -1 having been raised to 0, so a fifth of a second
    // must pass without a peak.
    EXPECT_FALSE(Sent(*audio, true, 0.2));

    audio->SetMusicVolume(3);
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 1);
    // The music loops, so it is still running when the volume goes up and needs no second
    // PlayMusic.
    EXPECT_TRUE(Sent(*audio, true));
    EXPECT_EQ(audio->CurrentMusic(), "BGM");

    audio->StopMusic();
    EXPECT_EQ(audio->CurrentMusic(), "");
    // Waits for the music to drain first; otherwise its last buffer could pass for the sound
    // played next.
    ASSERT_TRUE(Sent(*audio, false));
    audio->SetSoundVolume(0.5f);
    audio->PlaySound("Button");
    audio->PlaySound("Button");  // overlapping sounds mix
    EXPECT_TRUE(Sent(*audio, true));
}

TEST_F(SdlAudioTest, MissingAndUnreadableClipsAreLoggedOnceAndTheRestPlays) {
    auto audio = Open();
    // Two rounds ask for each bad name twice, so the counts of 1 below prove that repeats are not
    // logged.
    for (int i = 0; i < 2; ++i) {
        audio->PlaySound("Nope");
        audio->PlaySound("CutSound");
        audio->PlayMusic("../audio/BGM", false);  // names never leave the audio folder
    }
    audio->PlayMusic("CutMusic", true);
    // The name is kept although the file could not be decoded.
    EXPECT_EQ(audio->CurrentMusic(), "CutMusic");
    EXPECT_EQ(mLog.Count("Audio clip missing: Nope"), 1u);
    EXPECT_EQ(mLog.Count("Audio clip missing: ../audio/BGM"), 1u);
    EXPECT_EQ(mLog.Count("Sound CutSound unreadable: "), 1u);
    EXPECT_EQ(mLog.Count("Music CutMusic unreadable: "), 1u);
    EXPECT_FALSE(Sent(*audio, true, 0.2));

    audio->PlaySound("Button");
    EXPECT_TRUE(Sent(*audio, true));
}

TEST_F(SdlAudioTest, WithoutADeviceItStaysSilentButKeepsItsState) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the text that getenv pointed to.
    const std::string saved = driver ? driver : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    platform::SdlAudio audio;
    // The driver is read while the object above is constructed, so the environment can be put back
    // at once, and later tests find the driver they expect.
    driver ? setenv("SDL_AUDIODRIVER", saved.c_str(), 1) : unsetenv("SDL_AUDIODRIVER");

    EXPECT_FALSE(audio.DeviceOpen());
    EXPECT_EQ(mLog.Count("No audio device, playing silently"), 1u);
    // Volumes and the music name must behave as they do with a device, NaN becoming 0 included.
    audio.SetMusicVolume(NAN);
    audio.SetSoundVolume(0.25f);
    audio.PlayMusic("BGM", true);
    audio.PlaySound("Button");
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 0);
    EXPECT_FLOAT_EQ(audio.SoundVolume(), 0.25f);
    EXPECT_EQ(audio.CurrentMusic(), "BGM");
}
