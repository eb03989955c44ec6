/*
 * Starts the composed game and checks its behaviour from outside: the views it opens, the order of
 * its modules, and its response to focus, pause, close and key events. Each test calls StartGame,
 * drives the engine, a view or a module singleton, lets frames or seconds pass, and reads the
 * outcome back from the view manager, a model or the log. Views take frames to open and close, so
 * such changes are awaited through RunUntil with a time limit in seconds. The start is asserted,
 * because the rest of a test means nothing without it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/game/GameComposition.h"
#include "bridges/AdNetworkAdapter.h"
#include "bridges/ZRKFBHelper.h"
#include "bridges/ZRKSdkHelper.h"
#include "bridges/ZRKSocialModel.h"
#include "core/ZRKPath.h"
#include "core/ZRKTimer.h"
#include "features/ZRKDailyQuestManager.h"
#include "features/ZRKDailyQuestModel.h"
#include "features/ZRKGuideManager.h"
#include "features/ZRKGuideModel.h"
#include "features/ZRKKochava.h"
#include "features/ZRKLocalNotificationModel.h"
#include "features/ZRKMiddleStatusModel.h"
#include "features/ZRKQuestManager.h"
#include "features/ZRKQuestModel.h"
#include "features/ZRKRateModel.h"
#include "features/ZRKReporter.h"
#include "monetisation/ZRKABTestModel.h"
#include "monetisation/ZRKAdsManager.h"
#include "monetisation/ZRKAdsModel.h"
#include "monetisation/ZRKAppModel.h"
#include "monetisation/ZRKRechargeModel.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/ui/Label.h"
#include "puzzle/ZRKLevelManager.h"
#include "puzzle/ZRKLevelModel.h"
#include "shell/ZRKAudioManager.h"
#include "shell/ZRKDateModel.h"
#include "shell/ZRKGame.h"
#include "shell/ZRKGameTimeModel.h"
#include "shell/ZRKInit.h"
#include "storage/ZRKPlayerData.h"
#include "tests/app/ComposedGameFixture.h"
#include "ui/ZRKUI.h"
#include "ui/ZRKUIManager.h"

namespace {
// The program's own composition, started the way the program starts it.
class GameCompositionTest : public ComposedGameFixture {};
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
    // This node is read again after the gift is closed, so the main view has to stay open
    // throughout. The loading text is checked now, while the gift still holds loading up, and must
    // be gone at the end.
    platform::Node* main = ui.GetUI("MainView")->GetNode();
    EXPECT_TRUE(main->Find("LoadingLabel")->ActiveSelf());
    Frames(30);
    Tap(ui.GetUI("Sign")->GetNode()->Find("Board/BtnOk"));
    // The tap only begins the closing. The main view's final state is checked after MiddleLayer
    // has gone, within four seconds.
    EXPECT_TRUE(RunUntil([&] { return !ui.IsOpen("MiddleLayer"); }, 4.f));
    // Loading has finished: the button block shows and the loading text is gone.
    EXPECT_TRUE(main->Find("BtnNode")->ActiveSelf());
    EXPECT_FALSE(main->Find("LoadingLabel")->ActiveSelf());
    EXPECT_FALSE(mLog.Contains(platform::LogLevel::Error, ""));
}

TEST_F(GameCompositionTest, TheShellRunsTheGamesOwnModulesInTheirOrder) {
    ASSERT_TRUE(StartGame());
    // Vector equality compares length, order and instance addresses, so adding, dropping or moving
    // a module means changing the expected list as well. Swapping two neighbours fails even though
    // the same modules remain.
    EXPECT_EQ(ZRKGame::mPreloadModules, (std::vector<ZRKIModule*>{&ZRKInit::Inst(), &ZRKPath::Inst(), &ZRKTimer::Inst(),
                                                                  &ZRKUIManager::Inst(), &ZRKDateModel::Inst()}));
    // None of the preload modules appears again in this second list.
    EXPECT_EQ(ZRKGame::mModules,
              (std::vector<ZRKIModule*>{
                  &ZRKGameTimeModel::Inst(),     &ZRKRechargeModel::Inst(),   &ZRKAdsModel::Inst(),
                  &ZRKAppModel::Inst(),          &ZRKLevelModel::Inst(),      &ZRKLevelManager::Inst(),
                  &ZRKPlayerData::Inst(),        &ZRKAdsManager::Inst(),      &ZRKSdkHelper::Inst(),
                  &ZRKABTestModel::Inst(),       &ZRKSocialModel::Inst(),     &ZRKLocalNotificationModel::Inst(),
                  &ZRKAudioManager::Inst(),      &ZRKReporter::Inst(),        &ZRKQuestModel::Inst(),
                  &ZRKQuestManager::Inst(),      &ZRKGuideModel::Inst(),      &ZRKGuideManager::Inst(),
                  &ZRKMiddleStatusModel::Inst(), &ZRKDailyQuestModel::Inst(), &ZRKDailyQuestManager::Inst(),
                  &ZRKRateModel::Inst(),         &ZRKKochava::Inst(),         &ZRKFBHelper::Inst(),
                  &AdNetworkAdapter::Inst()}));
}

TEST_F(GameCompositionTest, LosingFocusStopsTheLevelClockUntilFocusReturns) {
    ASSERT_TRUE(StartGame());
    auto& engine = platform::Engine::Get();
    auto& level = ZRKLevelManager::Inst();
    level.SetLevel("2_1");
    Seconds(2);
    engine.SetFocus(false);
    Seconds(3);  // away: not play time
    engine.SetFocus(true);
    Seconds(1);
    level.EndLevel();
    // Two seconds before the loss of focus plus one after its return make 3. A clock that ran on
    // while away would give 6.
    EXPECT_EQ(level.getPlayTime(), 3);
}

TEST_F(GameCompositionTest, APlayerWhoseProgressCannotBeSavedIsToldOnce) {
    // Folders where SQLite's side files go: the store cannot take a write.
    for (const char* file : {"vault.db-wal", "vault.bk.db-wal"}) std::filesystem::create_directory(mDataDir / file);
    ASSERT_TRUE(StartGame());
    auto& ui = ZRKUIManager::Inst();
    // Asserted rather than expected, since the next line reads a label inside this view.
    ASSERT_TRUE(RunUntil([&] { return ui.IsOpen("Message"); }, 2.f));
    EXPECT_EQ(LabelOf("Message", "Bg/Msg")->text, GameComposition::CANNOT_SAVE_MESSAGE);
}

TEST_F(GameCompositionTest, TheWindowsCloseButtonAsksBeforeQuitting) {
    ASSERT_TRUE(StartGame());
    auto& engine = platform::Engine::Get();
    EXPECT_TRUE(engine.HandleCloseRequest());
    EXPECT_TRUE(RunUntil([] { return ZRKUIManager::Inst().IsOpen("Quit"); }, 2.f));
    // The return value tells the two requests apart: true while the question is being raised,
    // false once it is open. QuitRequested stays false through both.
    EXPECT_FALSE(engine.HandleCloseRequest());  // a second request while the question shows quits
    EXPECT_FALSE(engine.QuitRequested());
}

TEST_F(GameCompositionTest, OnlyTheMakersKeyOpensTheTestPanel) {
    ASSERT_TRUE(StartGame());
    auto& input = platform::Engine::Get().Input();
    input.QueueKey({platform::KeyEvent::Key::Other});
    // A view that must not open cannot be waited for, so thirty frames pass to give a wrong
    // opening time to show.
    Frames(30);
    EXPECT_FALSE(ZRKUIManager::Inst().IsOpen("Test"));
    input.QueueKey({platform::KeyEvent::Key::Tools});
    EXPECT_TRUE(RunUntil([] { return ZRKUIManager::Inst().IsOpen("Test"); }, 2.f));
}

TEST_F(GameCompositionTest, BackFromTheHomeScreenCountsAnAdOpportunityUnlessAPurchaseIsOpen) {
    ASSERT_TRUE(StartGame());
    auto& engine = platform::Engine::Get();
    // Pausing and resuming stands for a trip to the home screen. The one frame afterwards lets the
    // game run before the counter is read.
    auto homeAndBack = [&] {
        engine.SetPaused(true);
        engine.SetPaused(false);
        Frames(1);
    };
    homeAndBack();
    EXPECT_EQ(ZRKAdsModel::Inst().ReadAdsRuleTotalTimesToday(), 1);
    ZRKRechargeModel::Inst().iapPay("");  // a purchase that never answers
    homeAndBack();
    // Still 1 after the second return; had the open purchase been ignored, the count would be 2.
    EXPECT_EQ(ZRKAdsModel::Inst().ReadAdsRuleTotalTimesToday(), 1);
}
