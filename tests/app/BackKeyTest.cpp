#include <gtest/gtest.h>

#include <string>

#include "app/game/GameComposition.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/ui/Collider.h"
#include "puzzle/Autoplay.h"
#include "shell/ZRKGame.h"
#include "tests/app/ComposedGameFixture.h"
#include "ui/ZRKUI.h"
#include "ui/ZRKUIManager.h"

namespace {

// Escape at a desk, through the key path of the window: the program's composition, a fresh
// save, the road from the first start to a level and back.
class BackKeyTest : public ComposedGameFixture {
protected:
    void StartAtSignBoard() {
        ASSERT_TRUE(StartToSignBoard());
        Frames(30);
    }
    void Escape() {
        platform::Engine::Get().Input().QueueKey({platform::KeyEvent::Key::Back});
        Frames(20);
    }
    void TapOn(const std::string& screen, const std::string& path) {
        ZRKUI* ui = ZRKUIManager::Inst().GetUI(screen);
        ASSERT_NE(ui, nullptr) << screen;
        platform::Node* node = ui->GetNode()->Find(path);
        ASSERT_NE(node, nullptr) << screen << "/" << path;
        Tap(node, 40);
    }
    static std::string Top() {
        auto open = ZRKUIManager::Inst().OpenScreens();
        return open.empty() ? "" : open.back()->mUIName;
    }
    // From the main view to the open level 2_1 of a player past the tutorial.
    void EnterLevel() {
        TapOn("MainView", "BtnNode/PlayBtn");
        ASSERT_TRUE(RunUntil([] { return IsOpen("SelectChapter"); }, 3.f));
        TapOn("SelectChapter", "ScrollViewHor/Grid/Page0/Base/ScrollViewVer/Grid/Page0/2");
        ASSERT_TRUE(RunUntil([] { return IsOpen("SelectLevel"); }, 3.f));
        ZRKUIManager::Inst().OpenUI("Level", {std::string("2_1")});
        ZRKUIManager::Inst().CloseUI("SelectLevel");
        ASSERT_TRUE(RunUntil([] { return IsOpen("Level"); }, 3.f));
        Seconds(1.f);
    }
};

TEST_F(BackKeyTest, BackClosesTheTopBoardOrStepsBackAndOnlyTheMainViewAsksToQuit) {
    StartAtSignBoard();
    Escape();  // the sign-in gift over the main view closes like any board
    ASSERT_TRUE(RunUntil([] { return !IsOpen("MiddleLayer"); }, 3.f));
    EXPECT_EQ(Top(), "MainView");

    Escape();
    EXPECT_TRUE(IsOpen("Quit"));
    Escape();  // the quit board closes again, and a second Escape does not stack it
    EXPECT_FALSE(IsOpen("Quit"));
    EXPECT_FALSE(platform::Engine::Get().QuitRequested());

    TapOn("MainView", "BtnNode/SettingBtn");
    ASSERT_TRUE(IsOpen("Setting"));
    Escape();
    EXPECT_FALSE(IsOpen("Setting"));
    EXPECT_EQ(Top(), "MainView");

    TapOn("MainView", "BtnNode/PlayBtn");
    ASSERT_TRUE(IsOpen("SelectChapter"));
    TapOn("SelectChapter", "ScrollViewHor/Grid/Page0/Base/ScrollViewVer/Grid/Page0/3");  // locked
    ASSERT_TRUE(IsOpen("Maxin"));
    Escape();
    EXPECT_FALSE(IsOpen("Maxin"));
    EXPECT_EQ(Top(), "SelectChapter");
    Escape();
    EXPECT_EQ(Top(), "MainView");
    EXPECT_FALSE(IsOpen("SelectChapter"));

    EnterLevel();
    TapOn("Level", "SettingBtn");
    ASSERT_TRUE(IsOpen("Setting"));
    // The window's close button asks over the settings board; Escape closes only the question.
    EXPECT_TRUE(platform::Engine::Get().HandleCloseRequest());
    Frames(5);
    EXPECT_EQ(Top(), "Quit");
    Escape();
    EXPECT_EQ(Top(), "Setting");
    Escape();
    EXPECT_EQ(Top(), "Level");
    Escape();  // level → level selection → chapter selection → main view
    EXPECT_EQ(Top(), "SelectLevel");
    EXPECT_FALSE(IsOpen("Level"));
    Escape();
    EXPECT_EQ(Top(), "SelectChapter");
    Escape();
    EXPECT_EQ(Top(), "MainView");
    EXPECT_FALSE(mLog.Contains(platform::LogLevel::Error, ""));
}

TEST_F(BackKeyTest, EveryBoardAndScreenOfTheMainViewAndTheExplanationCardCloseOnBack) {
    StartAtSignBoard();
    Escape();
    ASSERT_TRUE(RunUntil([] { return !IsOpen("MiddleLayer"); }, 3.f));
    for (const char* button : {"QuestBtn", "DailyBtn", "RechargeBtn"}) {
        TapOn("MainView", std::string("BtnNode/") + button);
        ASSERT_NE(Top(), "MainView") << button;
        Escape();
        EXPECT_EQ(Top(), "MainView") << button;
    }
    for (const char* board : {"CommonBoard", "Rate", "LocalNotification", "Test"}) {
        ZRKUIManager::Inst().OpenUI(board, {std::string("Title")});
        ASSERT_TRUE(RunUntil([board] { return IsOpen(board); }, 3.f)) << board;
        Seconds(0.5f);
        Escape();
        EXPECT_EQ(Top(), "MainView") << board;
    }
    // The explanation card of a level's first extra piece: back dismisses it like its button.
    ZRKUIManager::Inst().OpenUI("Level", {std::string("4_11")});
    ASSERT_TRUE(RunUntil([] { return IsOpen("Guide"); }, 3.f));
    Seconds(0.5f);
    Escape();
    EXPECT_EQ(Top(), "Level");
    ZRKUIManager::Inst().OpenUI("Level", {std::string("4_14")});  // the same guide, done: no card
    Seconds(1.f);
    EXPECT_FALSE(IsOpen("Guide"));
    EXPECT_FALSE(mLog.Contains(platform::LogLevel::Error, ""));
}

TEST_F(BackKeyTest, ABoardOverTheCompletionShowHoldsItUntilItCloses) {
    StartAtSignBoard();
    Escape();
    ASSERT_TRUE(RunUntil([] { return !IsOpen("MiddleLayer"); }, 3.f));
    EnterLevel();
    platform::Engine::Get().StartTask(Autoplay::CoAutoplay(0.3f));
    // The last piece lands and the show begins: the level's buttons switch off.
    platform::Node* back = ZRKUIManager::Inst().GetUI("Level")->GetNode()->Find("BackBtn");
    auto* collider = back->GetComponent<platform::Collider>();
    ASSERT_TRUE(RunUntil([&] { return !collider->Enabled(); }, 20.f));
    Escape();  // nothing to go back to while the show runs
    EXPECT_EQ(Top(), "Level");
    EXPECT_TRUE(platform::Engine::Get().HandleCloseRequest());
    Frames(2);
    ASSERT_EQ(Top(), "Quit");
    Seconds(8.f);  // far longer than the whole show
    EXPECT_FALSE(IsOpen("Settlement"));
    Escape();
    EXPECT_FALSE(IsOpen("Quit"));
    EXPECT_TRUE(RunUntil([] { return IsOpen("Settlement"); }, 10.f));
    Escape();  // the result board goes, the solved level stays
    EXPECT_EQ(Top(), "Level");
}

}  // namespace
