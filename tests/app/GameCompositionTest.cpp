#include <gtest/gtest.h>

#include "app/game/GameComposition.h"
#include "monetisation/ZRKAdsModel.h"
#include "monetisation/ZRKRechargeModel.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "shell/ZRKGame.h"
#include "tests/support/ui/UIFixture.h"
#include "ui/ZRKUI.h"
#include "ui/ZRKUIManager.h"

namespace {
// The program's own composition, started the way the program starts it.
class GameCompositionTest : public UIFixture {
protected:
    bool StartGame() {
        GameComposition::Install();
        auto& engine = platform::Engine::Get();
        engine.GetResources().Instantiate("Scene", engine.Scene());
        return RunUntil([] { return ZRKGame::Inst() && ZRKGame::Inst()->Started(); }, 5.f);
    }
};
}  // namespace

TEST_F(GameCompositionTest, StartUpOpensTheMainViewAndEndsWithStartGame) {
    ASSERT_TRUE(StartGame());
    auto& ui = ZRKUIManager::Inst();
    // The main view finishes loading on its own frames; its "loading finished" call waits for it.
    EXPECT_TRUE(RunUntil([&] { return ui.IsOpen("MainView"); }, 1.f));
    EXPECT_TRUE(mLog.Contains("StartGame"));
    // A first start shows today's sign-in gift over the main view before loading is finished.
    ASSERT_TRUE(RunUntil([&] { return ui.IsOpen("Sign"); }, 2.f));
    EXPECT_TRUE(ui.IsOpen("MiddleLayer"));
    platform::Node* main = ui.GetUI("MainView")->GetNode();
    EXPECT_TRUE(main->Find("LoadingLabel")->ActiveSelf());
    Frames(30);
    Tap(ui.GetUI("Sign")->GetNode()->Find("Board/BtnOk"));
    EXPECT_TRUE(RunUntil([&] { return !ui.IsOpen("MiddleLayer"); }, 4.f));
    // Loading has finished: the button block shows and the loading text is gone.
    EXPECT_TRUE(main->Find("BtnNode")->ActiveSelf());
    EXPECT_FALSE(main->Find("LoadingLabel")->ActiveSelf());
    EXPECT_EQ(ZRKGame::mPreloadModules.size(), 5u);
    EXPECT_EQ(ZRKGame::mModules.size(), 21u);
    EXPECT_FALSE(mLog.Contains(platform::LogLevel::Error, ""));
}

TEST_F(GameCompositionTest, TheWindowsCloseButtonAsksBeforeQuitting) {
    ASSERT_TRUE(StartGame());
    auto& engine = platform::Engine::Get();
    EXPECT_TRUE(engine.HandleCloseRequest());
    EXPECT_TRUE(RunUntil([] { return ZRKUIManager::Inst().IsOpen("Quit"); }, 2.f));
    EXPECT_FALSE(engine.HandleCloseRequest());  // a second request while the question shows quits
    EXPECT_FALSE(engine.QuitRequested());
}

TEST_F(GameCompositionTest, OnlyTheMakersKeyOpensTheTestPanel) {
    ASSERT_TRUE(StartGame());
    auto& input = platform::Engine::Get().Input();
    input.QueueKey({platform::KeyEvent::Key::Other});
    Frames(30);
    EXPECT_FALSE(ZRKUIManager::Inst().IsOpen("Test"));
    input.QueueKey({platform::KeyEvent::Key::Tools});
    EXPECT_TRUE(RunUntil([] { return ZRKUIManager::Inst().IsOpen("Test"); }, 2.f));
}

TEST_F(GameCompositionTest, BackFromTheHomeScreenCountsAnAdOpportunityUnlessAPurchaseIsOpen) {
    ASSERT_TRUE(StartGame());
    auto& engine = platform::Engine::Get();
    auto homeAndBack = [&] {
        engine.SetPaused(true);
        engine.SetPaused(false);
        Frames(1);
    };
    homeAndBack();
    EXPECT_EQ(ZRKAdsModel::Inst().ReadAdsRuleTotalTimesToday(), 1);
    ZRKRechargeModel::Inst().iapPay("");  // a purchase that never answers
    homeAndBack();
    EXPECT_EQ(ZRKAdsModel::Inst().ReadAdsRuleTotalTimesToday(), 1);
}
