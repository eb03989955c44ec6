/*
 * Checks the settings board, both on its own and over a running level. Every test starts with the
 * board already open, because the fixture opens it after starting the audio manager. The switches
 * are followed from the tap through the audio device and the stored value to the label on the
 * button. The derived fixture loads shipped levels, so that a real level can be played and then
 * quit from the board.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/ZRKEvent.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "puzzle/ZRKLevelManager.h"
#include "shell/ZRKAudioManager.h"
#include "shell/ZRKGameTimeModel.h"
#include "storage/ZRKDefSyncData.h"
#include "tests/puzzle/ChapterBoardFixture.h"
#include "ui/ZRKUIManager.h"

// The quit button belongs to the level screen's settings.

namespace {

class ZRKUISettingTest : public ChapterBoardFixture {
protected:
    void SetUp() override {
        ChapterBoardFixture::SetUp();
        // Initialisation starts before the board opens, because the board's on and off labels are
        // compared with the volumes this manager applies.
        platform::Engine::Get().StartTask(ZRKAudioManager::Inst().OnInit());
        ASSERT_TRUE(Open("Setting"));
    }
    bool Shows(const std::string& path) const { return Child("Setting", path)->ActiveSelf(); }
};

// One row describes a switch completely, so sound and music go through the same steps. The volume
// is a pointer to a member function, which lets the loop ask the audio device for either one.
struct Switch {
    const char* button;
    const char* volumeKey;
    float (platform::HeadlessAudio::*volume)() const;
    const char* iconOff;
};

TEST_F(ZRKUISettingTest, SoundAndMusicSwitchTheRealVolumeOffAndBackOnAndRememberIt) {
    const Switch switches[] = {
        {"Board/BtnSound", ZRKAudioManager::SOUND_VOLUME_KEY, &platform::HeadlessAudio::SoundVolume, "icon_sound_off"},
        {"Board/BtnBgm", ZRKAudioManager::BGM_VOLUME_KEY, &platform::HeadlessAudio::MusicVolume, "icon_music_off"},
    };
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.button);
        const std::string path = s.button;
        EXPECT_EQ(LabelOf("Setting", path + "/Animation/Label")->text, "on");
        Tap("Setting", path);
        EXPECT_EQ((Audio().*s.volume)(), 0.f);
        // The default of 1 would come back if nothing had been stored, so reading 0 proves that
        // the switch saved its value.
        EXPECT_EQ(ZRKDefSyncData::shared().getFloatDataByKey(s.volumeKey, 1.f), 0.f);
        EXPECT_EQ(LabelOf("Setting", path + "/Animation/Label")->text, "off");
        EXPECT_EQ(Child("Setting", path + "/Animation/Icon")->GetComponent<platform::Sprite>()->spriteName, s.iconOff);
        Tap("Setting", path);
        // Switching on again restores 0.6, not full volume.
        EXPECT_FLOAT_EQ((Audio().*s.volume)(), 0.6f);
        EXPECT_EQ(LabelOf("Setting", path + "/Animation/Label")->text, "on");
    }
}

TEST_F(ZRKUISettingTest, AVolumeTurnedOffEarlierShowsOffWhenTheBoardOpensAgain) {
    // The volume is changed behind the open board, which is then closed and opened again: its
    // label must come from the current value and not from the last tap. The sound label stays on,
    // so the two settings are kept apart.
    ZRKAudioManager::Inst().SetBgmVolume(0);
    Tap("Setting", "Board/BtnClose");
    EXPECT_FALSE(IsOpen("Setting"));
    ASSERT_TRUE(Open("Setting"));
    EXPECT_EQ(LabelOf("Setting", "Board/BtnBgm/Animation/Label")->text, "off");
    EXPECT_EQ(LabelOf("Setting", "Board/BtnSound/Animation/Label")->text, "on");
}

TEST_F(ZRKUISettingTest, OutsideALevelThereIsNoQuitButtonAndTheSyncButtonOpensTheDataSync) {
    // The odd capitals are part of the node's name; the lookup needs them exactly so.
    EXPECT_FALSE(Shows("Board/BtnQUit"));
    EXPECT_TRUE(Shows("Board/BtnDataSync"));
    EXPECT_TRUE(Shows("Board/BtnSupport"));
    EXPECT_TRUE(Shows("Board/BtnRateUs"));
    Tap("Setting", "Board/BtnDataSync");
    EXPECT_TRUE(IsOpen("DataSync"));
}

// A shipped level under the board.
class ZRKUISettingInLevelTest : public ZRKUISettingTest {
protected:
    void SetUp() override {
        // Must be set before the base SetUp runs, as that is where the fixture is prepared.
        mShippedLevels = true;
        ZRKUISettingTest::SetUp();
    }
};

TEST_F(ZRKUISettingInLevelTest,
       QuitClosesTheBoardEndsTheLevelAndRaisesExitLevelClosesTheBoardEndsTheLevelAndRaisesExitLevel) {
    // SetUp has left the board open with no level behind it. It is closed here and opened again
    // over the level, so that the quit button is decided with a level in play.
    Tap("Setting", "Board/BtnClose");
    ASSERT_TRUE(Open("Level", {std::string("2_1")}));
    ASSERT_TRUE(ZRKLevelManager::Inst().mIsPlayingLevel);
    int exits = 0;
    ZRKEvent::ExitLevelEvent().Add(this, [&exits] { ++exits; });
    // Adds a known amount of play time that quitting has to carry into the stored total for today.
    ZRKGameTimeModel::Inst().addGameTime(42);

    ASSERT_TRUE(Open("Setting"));
    ASSERT_TRUE(Shows("Board/BtnQUit"));
    Tap("Setting", "Board/BtnQUit");
    EXPECT_FALSE(IsOpen("Setting"));
    EXPECT_FALSE(ZRKLevelManager::Inst().mIsPlayingLevel);
    // Counting the calls, instead of setting a flag, also catches an event raised twice.
    EXPECT_EQ(exits, 1);
    // At least 42 and not exactly 42, because the frames run by the test may add time of their
    // own.
    EXPECT_GE(ZRKDefSyncData::shared().getFloatDataByKey(ZRKGameTimeModel::KEY_PLAY_GAME_TIME_TODAY), 42.f);
}

}  // namespace
