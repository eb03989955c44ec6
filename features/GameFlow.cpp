/*
 * Links start-up, focus, pause and resume to the timer, the screens, the reminders, the level's
 * play time and the ads. It holds no state of its own: each answer asks the singletons what
 * applies now.
 */
#include "features/GameFlow.h"

#include "bridges/ZRKSdkHelper.h"
#include "core/ZRKTimer.h"
#include "features/MiddleLayerTrigger.h"
#include "features/ZRKLocalNotificationModel.h"
#include "features/ZRKMiddleStatusModel.h"
#include "monetisation/ZRKAdsManager.h"
#include "monetisation/ZRKAdsModel.h"
#include "monetisation/ZRKRechargeModel.h"
#include "puzzle/ZRKLevelManager.h"
#include "shell/ZRKGame.h"
#include "ui/ZRKUIManager.h"

namespace {
constexpr float CRASH_FLAG_DELAY = 20.f;
}

void GameFlow::StartGame() {
    // The callback returns true, so the timer fires once, about 20 s of game time after start, and
    // is then deleted.
    ZRKTimer::Inst().Register(CRASH_FLAG_DELAY, [](const platform::Args&) {
        ZRKSdkHelper::Inst().RobustRemoveCrashFlag();
        return true;
    });
    if (ZRKMiddleStatusModel::Inst().needEnterMiddleLayer())
        ZRKUIManager::Inst().OpenUI("MiddleLayer", {static_cast<int>(MiddleLayerTrigger::eLoadingEnd)});
    else
        ZRKUIManager::Inst().CallUIMethod("MainView", "OnLoadingFinish");
    ZRKAdsManager::Inst().TryShowBannerAds();
}

void GameFlow::FocusChanged(bool focus) {
    auto& noti = ZRKLocalNotificationModel::Inst();
    if (focus) {
        noti.ClearUnlocking();
        noti.didEnterForeground();
        ZRKLevelManager::Inst().ResumePlayTime();
    } else {
        noti.didEnterBackground();
        ZRKLevelManager::Inst().PausePlayTime();
    }
}

void GameFlow::Paused() { ZRKLocalNotificationModel::Inst().didEnterBackground(); }

void GameFlow::Resumed() {
    ZRKLocalNotificationModel::Inst().didEnterForeground();
    ZRKSdkHelper& sdk = ZRKSdkHelper::Inst();
    // An ordinary resume ends here; only a return from the home screen goes on to the ad path.
    if (!sdk.IsHomeRecover()) return;
    if (ZRKGame* game = ZRKGame::Inst()) game->HandleHomeRecover();
    // Cleared even when no game object exists, so a later resume doesn't answer the same home
    // press again.
    sdk.ClearHomePressState();
}

void GameFlow::HomeRecover() {
    if (ZRKRechargeModel::Inst().IsInPurchasing() || ZRKLocalNotificationModel::Inst().IsUnlocking()) return;
    // The opportunity is counted before the ad is tried, whether or not one shows.
    ZRKAdsModel::Inst().IncAdsRuleTotalTimesToday();
    ZRKAdsManager::Inst().TryShowAds(PopAdsType::eNormal, true);
}
