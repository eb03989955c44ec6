#include "tests/support/game/GameFixture.h"

#include <vector>

#include "bridges/AdNetworkAdapter.h"
#include "bridges/ZRKSdkHelper.h"
#include "core/ZRKPath.h"
#include "core/ZRKTimer.h"
#include "features/ZRKGuideManager.h"
#include "features/ZRKGuideModel.h"
#include "features/ZRKKochava.h"
#include "features/ZRKReporter.h"
#include "features/ZRKUIDataSync.h"
#include "features/ZRKUIGuide.h"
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
#include "shell/ZRKMain.h"
#include "storage/ZRKPlayerData.h"
#include "ui/ZRKUICommonBoard.h"
#include "ui/ZRKUIManager.h"
#include "ui/ZRKUIMessage.h"

void GameFixture::SetUp() {
    UIFixture::SetUp();
    ZRKUIManager::RegisterScreens<ZRKUIMainView, ZRKUISelectChapter, ZRKUISelectLevel, ZRKUILevel, ZRKUISettlement,
                                  ZRKUILevelReward, ZRKUIGuide, ZRKUIMaxin, ZRKUISetting, ZRKUIMessage,
                                  ZRKUICommonBoard, ZRKUIRecharge, ZRKUITest, ZRKUIDataSync>();
    ZRKMain::RegisterTemplateType();
    // Reports go nowhere that listens: a closed loopback port.
    ZRKReporter::Inst().UseServer("http://127.0.0.1:1");
    ZRKGame::Wiring game;
    game.preloadModules = [] {
        return std::vector<ZRKIModule*>{&ZRKPath::Inst(), &ZRKTimer::Inst(), &ZRKUIManager::Inst(),
                                        &ZRKDateModel::Inst()};
    };
    // Every module the game layer's screens rely on, each after those it needs.
    game.modules = [] {
        return std::vector<ZRKIModule*>{
            &ZRKPlayerData::Inst(),   &ZRKGameTimeModel::Inst(), &ZRKRechargeModel::Inst(), &ZRKAdsModel::Inst(),
            &ZRKAppModel::Inst(),     &ZRKAudioManager::Inst(),  &ZRKLevelModel::Inst(),    &ZRKLevelManager::Inst(),
            &ZRKAdsManager::Inst(),   &ZRKSdkHelper::Inst(),     &ZRKABTestModel::Inst(),   &ZRKGuideModel::Inst(),
            &ZRKGuideManager::Inst(), &AdNetworkAdapter::Inst(), &ZRKReporter::Inst(),      &ZRKKochava::Inst()};
    };
    game.openMainView = [] { ZRKUIManager::Inst().OpenUI("MainView"); };
    game.startGame = [] { ZRKUIManager::Inst().CallUIMethod("MainView", "OnLoadingFinish"); };
    ZRKGame::Use(std::move(game));
}

bool GameFixture::StartGame(float seconds) {
    auto& engine = platform::Engine::Get();
    engine.GetResources().Instantiate("Scene", engine.Scene());
    return RunUntil([] { return ZRKGame::Inst() && ZRKGame::Inst()->Started(); }, seconds);
}
