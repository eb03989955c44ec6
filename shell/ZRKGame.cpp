#include "shell/ZRKGame.h"

#include "platform/Engine.h"
#include "platform/Singleton.h"
#include "bridges/ZRKSdkHelper.h"
#include "features/ZRKGuideManager.h"
#include "features/ZRKGuideModel.h"
#include "puzzle/ZRKLevelManager.h"
#include "puzzle/ZRKLevelModel.h"
#include "shell/ZRKAudioManager.h"
#include "shell/ZRKDateModel.h"
#include "shell/ZRKEvent.h"
#include "shell/ZRKGameTimeModel.h"
#include "shell/ZRKInit.h"
#include "shell/ZRKPath.h"
#include "shell/ZRKTimer.h"
#include "storage/ZRKPlayerData.h"
#include "storage/ZRKSqliteData.h"
#include "ui/ZRKScreenList.h"
#include "ui/ZRKUIQuit.h"
#include "ui/ZRKUIManager.h"

ZRKGame* ZRKGame::Work(platform::Node* attachTo) {
    ZRKTools::Assert(mInst == nullptr, "ZRKGame already initialize!!");
    return ZRKAddComponent<ZRKGame>(attachTo);
}

void ZRKGame::Awake() {
    mInst = this;
    platform::SingletonRegistry::Register([] { mInst = nullptr; });
    ZRKTools::Assert(ZRKScreenList::AllRegistered(), "a screen of the game did not register");
    mPreloadModules = {&ZRKInit::Inst(), &ZRKPath::Inst(), &ZRKTimer::Inst(), &ZRKUIManager::Inst(),
                       &ZRKDateModel::Inst()};
    // Game modules in their fixed order; features still to come take their places as they land.
    mModules = {&ZRKGameTimeModel::Inst(), &ZRKLevelModel::Inst(), &ZRKLevelManager::Inst(), &ZRKPlayerData::Inst(),
                &ZRKSdkHelper::Inst(), &ZRKAudioManager::Inst(), &ZRKGuideModel::Inst(), &ZRKGuideManager::Inst()};
    auto& engine = platform::Engine::Get();
    mFrameCallback = engine.AddFrameCallback([this] { OnFrame(); });
    engine.onFocus.push_back([this](bool f) { OnFocus(f); });
    engine.onPause.push_back([this](bool p) { OnPause(p); });
    engine.onQuit.push_back([this] { OnQuit(); });
    ZRKUIQuit::RouteWindowClose();
    StartTask(CoStartUp());
}

void ZRKGame::OnDestroy() {
    if (platform::Engine::Exists()) platform::Engine::Get().RemoveFrameCallback(mFrameCallback);
    if (mInst == this) mInst = nullptr;
}

platform::Task ZRKGame::CoStartUp() {
    for (ZRKIModule* m : mPreloadModules) co_await m->OnInit();
    ZRKUIManager& ui = ZRKUIManager::Inst();
    ui.OpenUI("MainView");
    std::vector<std::string> preload = ui.GetPreloadUI();
    for (ZRKIModule* m : mModules) co_await m->OnInit();
    for (const std::string& name : preload) {
        // Screens whose class is not in this build are not preloaded.
        if (ZRKUIManager::ClassExists("ZRKUI" + name)) co_await ui.CoPreloadUI(name);
    }
    ZRKSdkHelper::Inst().IAPHandleAfterGameInit();
    StartGame();
}

void ZRKGame::StartGame() {
    mStarted = true;
    ZRKTools::Log("StartGame");
    ZRKTimer::Inst().Register(20.f, [](const platform::Args&) {
        ZRKSdkHelper::Inst().RobustRemoveCrashFlag();
        return true;
    });
    ZRKUIManager::Inst().CallUIMethod("MainView", "OnLoadingFinish");
}

void ZRKGame::HandleHomeRecover() {
    // The ad opportunity on coming back joins here with the ads modules.
}

void ZRKGame::OnFrame() {
    for (ZRKIModule* m : mPreloadModules) m->OnActivate();
    for (ZRKIModule* m : mModules) m->OnActivate();
}

void ZRKGame::OnFocus(bool focus) {
    if (focus) {
        if (ZRKEvent::GetFocusEvent().HasListeners()) ZRKEvent::GetFocusEvent().Invoke();
        ZRKLevelManager::Inst().ResumePlayTime();
        ZRKDateModel::Inst().checkDateCheck();
    } else {
        if (ZRKEvent::LoseFocusEvent().HasListeners()) ZRKEvent::LoseFocusEvent().Invoke();
        ZRKLevelManager::Inst().PausePlayTime();
    }
}

void ZRKGame::OnPause(bool paused) {
    if (paused) return;
    ZRKSdkHelper& sdk = ZRKSdkHelper::Inst();
    if (sdk.IsHomeRecover()) {
        HandleHomeRecover();
        sdk.ClearHomePressState();
    }
}

void ZRKGame::OnQuit() {
    if (ZRKSqliteData* db = ZRKSqliteData::shared()) db->closeAllDB();
}
