#include "app/game/GameComposition.h"

#include <string>
#include <vector>

#include "bridges/ZRKSdkHelper.h"
#include "core/ZRKPath.h"
#include "core/ZRKTimer.h"
#include "features/ZRKGuideManager.h"
#include "features/ZRKGuideModel.h"
#include "features/ZRKUIGuide.h"
#include "puzzle/ZRKLevelManager.h"
#include "puzzle/ZRKLevelModel.h"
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

namespace {

platform::Task PreloadScreens() {
    ZRKUIManager& ui = ZRKUIManager::Inst();
    std::vector<std::string> preload = ui.GetPreloadUI();
    for (const std::string& name : preload) {
        // Screens of features that are not in the game are not preloaded.
        if (ZRKUIManager::ClassExists("ZRKUI" + name)) co_await ui.CoPreloadUI(name);
    }
}

}  // namespace

void GameComposition::Install() {
    RegisterScreens();
    ZRKMain::RegisterTemplateType();
    ZRKGame::Use(Wiring());
    ZRKUIQuit::RouteQuitRequests();
}

void GameComposition::RegisterScreens() {
    ZRKUIManager::RegisterScreens<ZRKUIMainView, ZRKUISelectChapter, ZRKUISelectLevel, ZRKUILevel, ZRKUISettlement,
                                  ZRKUILevelReward, ZRKUIMessage, ZRKUICommonBoard, ZRKUIMaxin, ZRKUISetting, ZRKUIQuit,
                                  ZRKUIGuide>();
}

ZRKGame::Wiring GameComposition::Wiring() {
    ZRKGame::Wiring w;
    w.preloadModules = [] {
        return std::vector<ZRKIModule*>{&ZRKInit::Inst(), &ZRKPath::Inst(), &ZRKTimer::Inst(), &ZRKUIManager::Inst(),
                                        &ZRKDateModel::Inst()};
    };
    w.modules = [] {
        return std::vector<ZRKIModule*>{&ZRKGameTimeModel::Inst(), &ZRKLevelModel::Inst(),  &ZRKLevelManager::Inst(),
                                        &ZRKPlayerData::Inst(),    &ZRKSdkHelper::Inst(),   &ZRKAudioManager::Inst(),
                                        &ZRKGuideModel::Inst(),    &ZRKGuideManager::Inst()};
    };
    w.openMainView = [] { ZRKUIManager::Inst().OpenUI("MainView"); };
    w.preloadScreens = PreloadScreens;
    w.afterStartUp = [] { ZRKSdkHelper::Inst().IAPHandleAfterGameInit(); };
    w.startGame = [] {
        ZRKTimer::Inst().Register(20.f, [](const platform::Args&) {
            ZRKSdkHelper::Inst().RobustRemoveCrashFlag();
            return true;
        });
        ZRKUIManager::Inst().CallUIMethod("MainView", "OnLoadingFinish");
        if (!ZRKDefSyncData::shared().canSave()) ZRKUIMessage::QuickMsg(GameComposition::CANNOT_SAVE_MESSAGE);
    };
    w.focusChanged = [](bool focus) {
        if (focus)
            ZRKLevelManager::Inst().ResumePlayTime();
        else
            ZRKLevelManager::Inst().PausePlayTime();
    };
    w.resumed = [] {
        ZRKSdkHelper& sdk = ZRKSdkHelper::Inst();
        if (!sdk.IsHomeRecover()) return;
        if (ZRKGame* game = ZRKGame::Inst()) game->HandleHomeRecover();
        sdk.ClearHomePressState();
    };
    return w;
}
