/*
 * Puts the game together from its modules and screens. Install registers the screens and template
 * types, hands the shell a Wiring and sets how quit requests are treated. The Wiring is a bundle
 * of functions for the shell to call back, so building it touches none of the listed modules: each
 * Inst() call in it sits inside a function body. Through these functions the shell opens the main
 * view, preloads screens, starts the game and passes focus, pause and resume on to GameFlow.
 */
#include "app/game/GameComposition.h"

#include <string>
#include <vector>

#include "bridges/AdNetworkAdapter.h"
#include "bridges/ZRKFBHelper.h"
#include "bridges/ZRKSdkHelper.h"
#include "bridges/ZRKSocialModel.h"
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
#include "shell/ZRKGameTimeModel.h"
#include "shell/ZRKInit.h"
#include "shell/ZRKMain.h"
#include "storage/ZRKDefSyncData.h"
#include "storage/ZRKPlayerData.h"
#include "ui/ZRKUICommonBoard.h"
#include "ui/ZRKUIManager.h"
#include "ui/ZRKUIMessage.h"
#include "ui/ZRKUIQuit.h"
#include "ui/ZRKViewSizeModifier.h"

namespace {

// A phone's system back key asks whether to quit; at a desk, Escape and the mouse's back
// button step back through the boards and screens.
#ifdef __ANDROID__
constexpr BackRule BACK_RULE = BackRule::eAskToQuit;
#else
constexpr BackRule BACK_RULE = BackRule::eStepBack;
#endif

// A coroutine that loads the screens one after another, waiting for each before it asks for the
// next.
platform::Task PreloadScreens() {
    ZRKUIManager& ui = ZRKUIManager::Inst();
    // The list lives in the coroutine's own frame, so name stays valid while CoPreloadUI is
    // suspended.
    std::vector<std::string> preload = ui.GetPreloadUI();
    // Names come without the class prefix: one such as MainView is looked up as ZRKUIMainView but
    // passed to CoPreloadUI as it is.
    for (const std::string& name : preload) {
        // Screens of features that are not in the game are not preloaded.
        if (ZRKUIManager::ClassExists("ZRKUI" + name)) co_await ui.CoPreloadUI(name);
    }
}

}  // namespace

void GameComposition::Install() {
    RegisterScreens();
    ZRKMain::RegisterTemplateType();
    ZRKViewSizeModifier::RegisterTemplateType();
    ZRKGame::Use(Wiring());
    ZRKUIQuit::RouteQuitRequests(BACK_RULE);
}

// A new screen's class has to be added here. Elsewhere screens go by their short names, as with
// MainView and Test below, which are ZRKUIMainView and ZRKUITest without the prefix.
void GameComposition::RegisterScreens() {
    ZRKUIManager::RegisterScreens<ZRKUIMainView, ZRKUISelectChapter, ZRKUISelectLevel, ZRKUILevel, ZRKUISettlement,
                                  ZRKUIChapterDone, ZRKUILevelReward, ZRKUIMessage, ZRKUICommonBoard, ZRKUIMaxin,
                                  ZRKUISetting, ZRKUIQuit, ZRKUIGuide, ZRKUIRecharge, ZRKUITest, ZRKUIMiddleLayer,
                                  ZRKUISign, ZRKUIRate, ZRKUILocalNotification, ZRKUIQuest, ZRKUIQuestCompleteTips,
                                  ZRKUIDailyQuest, ZRKUIDataSync>();
}

ZRKGame::Wiring GameComposition::Wiring() {
    ZRKGame::Wiring w;
    // A module belongs in one of the two lists; none of those here appears again in the longer one
    // below.
    w.preloadModules = [] {
        return std::vector<ZRKIModule*>{&ZRKInit::Inst(), &ZRKPath::Inst(), &ZRKTimer::Inst(), &ZRKUIManager::Inst(),
                                        &ZRKDateModel::Inst()};
    };
    // The vector carries plain pointers to the objects that Inst() returns by reference, so it
    // hands over no ownership.
    w.modules = [] {
        return std::vector<ZRKIModule*>{
            &ZRKGameTimeModel::Inst(),     &ZRKRechargeModel::Inst(),   &ZRKAdsModel::Inst(),
            &ZRKAppModel::Inst(),          &ZRKLevelModel::Inst(),      &ZRKLevelManager::Inst(),
            &ZRKPlayerData::Inst(),        &ZRKAdsManager::Inst(),      &ZRKSdkHelper::Inst(),
            &ZRKABTestModel::Inst(),       &ZRKSocialModel::Inst(),     &ZRKLocalNotificationModel::Inst(),
            &ZRKAudioManager::Inst(),      &ZRKReporter::Inst(),        &ZRKQuestModel::Inst(),
            &ZRKQuestManager::Inst(),      &ZRKGuideModel::Inst(),      &ZRKGuideManager::Inst(),
            &ZRKMiddleStatusModel::Inst(), &ZRKDailyQuestModel::Inst(), &ZRKDailyQuestManager::Inst(),
            &ZRKRateModel::Inst(),         &ZRKKochava::Inst(),         &ZRKFBHelper::Inst(),
            &AdNetworkAdapter::Inst()};
    };
    w.openMainView = [] { ZRKUIManager::Inst().OpenUI("MainView"); };
    w.preloadScreens = PreloadScreens;
    w.afterStartUp = [] { ZRKSdkHelper::Inst().IAPHandleAfterGameInit(); };
    // Each call adds another key handler, so running this step twice would make one key press ask
    // for the test panel twice.
    w.startGame = [] {
        GameFlow::StartGame();
        // The makers' key opens the test panel; nothing in the player's flow does.
        platform::Engine::Get().Input().onKey.push_back([](const platform::KeyEvent& e) {
            // The down test ignores the release, so letting go of the key does not ask for the
            // panel again.
            if (e.key == platform::KeyEvent::Key::Tools && e.down) ZRKUIManager::Inst().TryOpenUI("Test");
        });
        // The store is asked once, after GameFlow::StartGame has returned; a store that stops
        // taking writes later is not reported by this step.
        if (!ZRKDefSyncData::shared().canSave()) ZRKUIMessage::QuickMsg(GameComposition::CANNOT_SAVE_MESSAGE);
    };
    // These four need nothing from this class, so GameFlow's functions are wired in directly.
    w.homeRecover = GameFlow::HomeRecover;
    w.focusChanged = GameFlow::FocusChanged;
    w.paused = GameFlow::Paused;
    w.resumed = GameFlow::Resumed;
    return w;
}
