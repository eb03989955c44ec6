#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Plugin.h"
#include "platform/sdl/DeviceAudio.h"
#include "tests/support/engine/EngineFixture.h"

using platform::DeviceAudio;
using platform::Plugin;

class DeviceAudioTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // a device that plays nothing
    }
};

TEST_F(DeviceAudioTest, TheAudioLibraryLoadsOnlyOnceSomethingIsToBeHeard) {
    // A library once loaded stays for the process: a repeated run starts with it.
    const bool loadedBefore = Plugin::Loaded(DeviceAudio::FILE_NAME);
    DeviceAudio audio;
    audio.SetMusicVolume(0);
    audio.SetSoundVolume(0);
    audio.PlayMusic("BGM_Main", true);
    audio.PlaySound("Click");
    EXPECT_FALSE(audio.Playing());
    EXPECT_EQ(Plugin::Loaded(DeviceAudio::FILE_NAME), loadedBefore);
    EXPECT_EQ(audio.CurrentMusic(), "BGM_Main");

    audio.SetSoundVolume(0.5f);  // sound on: the next sound needs the device
    EXPECT_FALSE(audio.Playing());
    audio.PlaySound("Click");
    EXPECT_TRUE(audio.Playing());
    EXPECT_TRUE(Plugin::Loaded(DeviceAudio::FILE_NAME));
    EXPECT_FLOAT_EQ(audio.SoundVolume(), 0.5f);
    audio.SetMusicVolume(2);
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 1);
    audio.StopMusic();
    EXPECT_EQ(audio.CurrentMusic(), "");
}
