/*
 * Tests the audio manager against the recorder of the headless backend, which notes what would
 * have been played. Started() initialises the manager, which by itself starts the default music,
 * so each test begins with one music start already counted. The tests compare the manager's own
 * state with the recorder and with the stored volumes.
 */
#include "platform/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "shell/ZRKAudioManager.h"
#include "storage/ZRKDefSyncData.h"
#include "tests/support/engine/EngineFixture.h"

class ZRKAudioManagerTest : public EngineFixture {
protected:
    static platform::HeadlessAudio& Recorder() {
        // The cast to a reference throws std::bad_cast when the engine runs on another backend, so
        // a wrong set-up fails at once.
        return dynamic_cast<platform::HeadlessBackend&>(platform::Engine::Get().GetBackend()).Recorder();
    }
    static ZRKAudioManager& Started() {
        auto& audio = ZRKAudioManager::Inst();
        // OnInit returns a task, and one Step has to carry it far enough for the music and volumes
        // to be in place.
        audio.OnInit().Step();
        return audio;
    }
};

TEST_F(ZRKAudioManagerTest, FirstRunPlaysTheDefaultMusicAtDefaultVolumes) {
    auto& audio = Started();
    EXPECT_EQ(audio._Transform()->Name(), "AudioManager");
    EXPECT_FLOAT_EQ(audio.BGMVolume(), 0.6f);
    EXPECT_FLOAT_EQ(audio.SoundVolume(), 0.6f);
    EXPECT_FLOAT_EQ(Recorder().MusicVolume(), 0.6f);
    EXPECT_FLOAT_EQ(Recorder().SoundVolume(), 0.6f);
    EXPECT_EQ(Recorder().CurrentMusic(), "BGM");
    EXPECT_TRUE(Recorder().MusicLooping());
    EXPECT_TRUE(audio.isMusicEnable());
}

TEST_F(ZRKAudioManagerTest, MusicRestartsOnlyForADifferentName) {
    auto& audio = Started();
    audio.PlayBGM("BGM");
    // The one start is that of the initialisation; asking for the music already playing adds none.
    EXPECT_EQ(Recorder().MusicStarts(), 1);
    audio.StopBGM();
    EXPECT_EQ(Recorder().CurrentMusic(), "");
    audio.PlayBGM("BGM");  // still the current name: stays stopped
    EXPECT_EQ(Recorder().MusicStarts(), 1);
    audio.PlayBGM("BGM_Win");
    EXPECT_EQ(Recorder().CurrentMusic(), "BGM_Win");
    EXPECT_EQ(audio.CurBGMName(), "BGM_Win");
}

TEST_F(ZRKAudioManagerTest, SoundsOverlap) {
    auto& audio = Started();
    audio.PlaySound("Button");
    audio.PlaySound("Button");
    audio.PlaySound("Tips");
    EXPECT_EQ(Recorder().Sounds(), (std::vector<std::string>{"Button", "Button", "Tips"}));
    EXPECT_EQ(Recorder().CurrentMusic(), "BGM");  // sounds leave the music alone
}

TEST_F(ZRKAudioManagerTest, VolumesAreAppliedAndStored) {
    auto& audio = Started();
    audio.SetBgmVolume(0.f);  // the settings board's music toggle
    EXPECT_FALSE(audio.isMusicEnable());
    EXPECT_FLOAT_EQ(Recorder().MusicVolume(), 0.f);
    // The default of -1 shows that the 0 was really stored and is not a missing key.
    EXPECT_FLOAT_EQ(ZRKDefSyncData::shared().getFloatDataByKey(ZRKAudioManager::BGM_VOLUME_KEY, -1.f), 0.f);
    audio.SetSoundVolume(0.25f);
    EXPECT_FLOAT_EQ(Recorder().SoundVolume(), 0.25f);
    EXPECT_FLOAT_EQ(audio.ReadSoundVolume(), 0.25f);
    EXPECT_TRUE(audio.isSoundEnable());

    // A damaged stored volume is pulled back into range.
    ZRKDefSyncData::shared().setFloatDataByKey(ZRKAudioManager::SOUND_VOLUME_KEY, 7.f);
    // The read goes to the store and not to the 0.25 set before, and 7 is cut to the upper limit
    // of 1.
    EXPECT_FLOAT_EQ(audio.ReadSoundVolume(), 1.f);
}
