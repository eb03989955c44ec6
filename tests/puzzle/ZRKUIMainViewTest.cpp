/*
 * Taps through the main view of a started game and checks its cover animation, its shortcut
 * buttons and the road to the first level. SetUp waits for the button row to become active, the
 * sign that loading is over. Nodes are looked up beneath Center, so their paths begin with the
 * name of the screen.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/anim/Animator.h"
#include "tests/puzzle/ProgressFixture.h"
#include "ui/ZRKUIManager.h"

// The screens along the road are found by name; these make sure they are linked in.

namespace {

using platform::Node;

class ZRKUIMainViewTest : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        ASSERT_TRUE(StartGame());
        // The node may not exist yet in early frames, so the condition checks for it before asking
        // whether it is active.
        ASSERT_TRUE(RunUntil([] { return Find("MainView/BtnNode") && Find("MainView/BtnNode")->ActiveInHierarchy(); }));
    }
    static Node* Find(const std::string& path) {
        return platform::Engine::Get().Scene()->FindDeep("Center")->Find(path);
    }
    // A tap, then the click pop and the handler.
    void Tap(const std::string& path) {
        Node* n = Find(path);
        // A failed assertion leaves just this helper; the calling test carries on with its next
        // statement.
        ASSERT_NE(n, nullptr) << path;
        GameFixture::Tap(n, 24);
    }
};

TEST_F(ZRKUIMainViewTest, LoadingFinishShowsTheButtonsAndTheCoverOnce) {
    EXPECT_FALSE(Find("MainView/LoadingLabel")->ActiveSelf());
    auto* cover = Find("MainView/Puppet")->GetComponent<platform::Animator>();
    ASSERT_TRUE(Find("MainView/Puppet")->ActiveSelf());
    EXPECT_EQ(cover->Current(0)->name, "FMDH_chuchang");
    // The first clip plays on arrival; after this wait another must have taken its place.
    Seconds(1.2f);
    EXPECT_EQ(cover->Current(0)->name, "FMDH_dj");
    EXPECT_EQ(Find("MainView/BtnNode/QuestBtn/Animation")->GetComponent<platform::Animator>()->Current(0)->name,
              "HXDJ");
}

TEST_F(ZRKUIMainViewTest, ShortcutsOfFeaturesStillToComeAreSafeToPress) {
    for (const char* b : {"DailyBtn", "SettingBtn", "MailBtn", "StarBtn", "RechargeBtn", "QuestBtn"}) {
        SCOPED_TRACE(b);
        Tap(std::string("MainView/BtnNode/") + b);
        EXPECT_FALSE(mLog.Contains(platform::LogLevel::Error, "task failed"));
        EXPECT_FALSE(mLog.Contains(platform::LogLevel::Error, "Call method error"));
        // Closes whatever the shortcut opened, since a board left open could cover the next button
        // to be tapped.
        for (const char* board : {"Setting", "DailyQuest", "Recharge", "Quest"}) ZRKUIManager::Inst().CloseUI(board);
        Frames(2);
    }
    EXPECT_TRUE(IsOpen("MainView"));
}

// A new player's road into the first level: main view, play, chapter, level.
TEST_F(ZRKUIMainViewTest, FreshSaveReachesTheFirstLevelThroughTheSelectionScreens) {
    Tap("MainView/BtnNode/PlayBtn");
    ASSERT_TRUE(RunUntil([] { return IsOpen("SelectChapter"); }, 3.f));
    EXPECT_FALSE(IsOpen("MainView"));
    Frames(2);
    Tap("SelectChapter/ScrollViewHor/Grid/Page0/Base/ScrollViewVer/Grid/Page0/1");
    ASSERT_TRUE(RunUntil([] { return IsOpen("SelectLevel"); }, 3.f));
    Frames(2);
    Tap("SelectLevel/ScrollView/Grid/Page0/1_1");
    EXPECT_FALSE(IsOpen("SelectLevel"));
    // Either screen counts as arrival, because a fresh save still has the first guide ahead of it.
    EXPECT_TRUE(RunUntil([] { return IsOpen("Level") || IsOpen("Guide"); }, 3.f));
}

}  // namespace
