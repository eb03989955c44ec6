/*
 * Brings up the game layer for a test in two stages. SetUp registers the screens and template
 * types and hands the shell its wiring, but starts nothing; StartGame then instantiates the scene
 * and runs frames until the shell reports that it has started. Between the two a test can still
 * prepare saved data or set mDueBoards. The wiring consists of functions, so the module lists are
 * built and the main view is opened when the shell calls them, not while the fixture is being set
 * up.
 */
#include "tests/support/game/GameFixture.h"

#include <vector>

#include "bridges/AdNetworkAdapter.h"
#include "bridges/ZRKSdkHelper.h"
#include "core/ZRKHelper.h"
#include "core/ZRKPath.h"
#include "core/ZRKTimer.h"
#include "features/GameFlow.h"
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
#include "features/ZRKSignCtrl.h"
#include "features/ZRKUIDailyQuest.h"
#include "features/ZRKUIDataSync.h"
#include "features/ZRKUIGuide.h"
#include "features/ZRKUILocalNotification.h"
#include "features/ZRKUIMiddleLayer.h"
#include "features/ZRKUIQuest.h"
#include "features/ZRKUIQuestCompleteTips.h"
#include "features/ZRKUIRate.h"
#include "features/ZRKUISign.h"
#include "features/ZRKUITest.h"
#include "monetisation/ZRKABTestModel.h"
#include "monetisation/ZRKAdsManager.h"
#include "monetisation/ZRKAdsModel.h"
#include "monetisation/ZRKAppModel.h"
#include "monetisation/ZRKRechargeModel.h"
#include "monetisation/ZRKUIRecharge.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "puzzle/ZRKLevelManager.h"
#include "puzzle/ZRKLevelModel.h"
#include "puzzle/ZRKUIChapterDone.h"
#include "puzzle/ZRKUILevel.h"
#include "puzzle/ZRKUILevelReward.h"
#include "puzzle/ZRKUIMainView.h"
#include "puzzle/ZRKUIMaxin.h"
#include "puzzle/ZRKUISelectChapter.h"
#include "puzzle/ZRKUISelectLevel.h"
#include "puzzle/ZRKUISetting.h"
#include "puzzle/ZRKUISettlement.h"
#include "shell/ZRKAudioManager.h"
#include "shell/ZRKDateModel.h"
#include "shell/ZRKGame.h"
#include "shell/ZRKGameTimeModel.h"
#include "shell/ZRKInit.h"
#include "shell/ZRKMain.h"
#include "storage/ZRKDefSyncData.h"
#include "storage/ZRKPlayerData.h"
#include "ui/ZRKUICommonBoard.h"
#include "ui/ZRKUIManager.h"
#include "ui/ZRKUIMessage.h"
#include "ui/ZRKViewSizeModifier.h"

// The base SetUp comes first because it brings up the engine fixture and adds the test's template
// folder; the registrations here build on that.
void GameFixture::SetUp() {
    UIFixture::SetUp();
    // Screens are later opened by a string name, as openMainView does with "MainView", so their
    // types are registered before anything can ask for one.
    ZRKUIManager::RegisterScreens<ZRKUIMainView, ZRKUISelectChapter, ZRKUISelectLevel, ZRKUILevel, ZRKUISettlement,
                                  ZRKUIChapterDone, ZRKUILevelReward, ZRKUIGuide, ZRKUIMaxin, ZRKUISetting,
                                  ZRKUIMessage, ZRKUICommonBoard, ZRKUIRecharge, ZRKUITest, ZRKUIMiddleLayer, ZRKUISign,
                                  ZRKUIRate, ZRKUILocalNotification, ZRKUIQuest, ZRKUIQuestCompleteTips,
                                  ZRKUIDailyQuest, ZRKUIDataSync>();
    ZRKMain::RegisterTemplateType();
    // UIFixture::SetUp has made this registration already, so the call has to stay harmless when
    // repeated.
    ZRKViewSizeModifier::RegisterTemplateType();
    // Reports go nowhere that listens: a closed loopback port.
    ZRKReporter::Inst().UseServer("http://127.0.0.1:1");
    ZRKGame::Wiring game;
    game.preloadModules = [] {
        return std::vector<ZRKIModule*>{&ZRKInit::Inst(), &ZRKPath::Inst(), &ZRKTimer::Inst(), &ZRKUIManager::Inst(),
                                        &ZRKDateModel::Inst()};
    };
    // Every module the game layer's screens rely on, each after those it needs.
    game.modules = [] {
        // The list holds plain pointers to singletons and owns none of them. A new module goes in
        // at the place its needs dictate, not simply at the end.
        return std::vector<ZRKIModule*>{&ZRKPlayerData::Inst(),
                                        &ZRKGameTimeModel::Inst(),
                                        &ZRKRechargeModel::Inst(),
                                        &ZRKAdsModel::Inst(),
                                        &ZRKAppModel::Inst(),
                                        &ZRKAudioManager::Inst(),
                                        &ZRKLevelModel::Inst(),
                                        &ZRKLevelManager::Inst(),
                                        &ZRKAdsManager::Inst(),
                                        &ZRKSdkHelper::Inst(),
                                        &ZRKABTestModel::Inst(),
                                        &ZRKLocalNotificationModel::Inst(),
                                        &ZRKQuestModel::Inst(),
                                        &ZRKQuestManager::Inst(),
                                        &ZRKGuideModel::Inst(),
                                        &ZRKGuideManager::Inst(),
                                        &ZRKMiddleStatusModel::Inst(),
                                        &ZRKDailyQuestModel::Inst(),
                                        &ZRKDailyQuestManager::Inst(),
                                        &ZRKRateModel::Inst(),
                                        &AdNetworkAdapter::Inst(),
                                        &ZRKReporter::Inst(),
                                        &ZRKKochava::Inst()};
    };
    game.openMainView = [] { ZRKUIManager::Inst().OpenUI("MainView"); };
    game.startGame = GameFlow::StartGame;
    game.homeRecover = GameFlow::HomeRecover;
    game.focusChanged = GameFlow::FocusChanged;
    game.paused = GameFlow::Paused;
    game.resumed = GameFlow::Resumed;
    // The wiring is moved away here, so its fields have to be filled in before this call, and the
    // call has to come before StartGame brings the shell to life.
    ZRKGame::Use(std::move(game));
}

// Gives back the result of RunUntil, so a test should assert on it: false means the shell had not
// started when the time ran out.
bool GameFixture::StartGame(float seconds) {
    // Both marks are written before the scene exists, so the modules find them when they start.
    // They take today from ZRKHelper's clock, one as a date string and the other as an integer; a
    // test that shifts that clock has to do so before calling StartGame.
    if (!mDueBoards) {
        auto& store = ZRKDefSyncData::shared();
        store.setStrDataByKey(ZRKSignCtrl::strLastSignDate, ZRKHelper::ConvertTimeToDateStr(ZRKHelper::Time()));
        store.setIntDataByKey(ZRKRateModel::RATE_DATE_KEY, ZRKHelper::getCurDateValue());
    }
    auto& engine = platform::Engine::Get();
    engine.GetResources().Instantiate("Scene", engine.Scene());
    // The shell instance may still be null in the first frames, so it is tested before Started is
    // asked.
    return RunUntil([] { return ZRKGame::Inst() && ZRKGame::Inst()->Started(); }, seconds);
}
