#include "shell/ZRKGame.h"

#include "core/ZRKEvent.h"
#include "core/ZRKTimer.h"
#include "platform/Engine.h"
#include "platform/Singleton.h"
#include "shell/ZRKDateModel.h"
#include "storage/StoreTransaction.h"
#include "storage/ZRKSqliteData.h"

void ZRKGame::Use(Wiring wiring) {
    sWiring = std::move(wiring);
    platform::SingletonRegistry::Register([] { sWiring = {}; });
}

ZRKGame* ZRKGame::Work(platform::Node* attachTo) {
    ZRKTools::Assert(mInst == nullptr, "ZRKGame already initialize!!");
    return ZRKAddComponent<ZRKGame>(attachTo);
}

void ZRKGame::Awake() {
    mInst = this;
    platform::SingletonRegistry::Register([] { mInst = nullptr; });
    mPreloadModules = sWiring.preloadModules ? sWiring.preloadModules() : std::vector<ZRKIModule*>{};
    mModules = sWiring.modules ? sWiring.modules() : std::vector<ZRKIModule*>{};
    auto& engine = platform::Engine::Get();
    mFrameCallback = engine.AddFrameCallback([this] { OnFrame(); });
    engine.onFocus.push_back([this](bool f) { OnFocus(f); });
    engine.onPause.push_back([this](bool p) { OnPause(p); });
    engine.onQuit.push_back([this] { OnQuit(); });
    StartTask(CoStartUp());
}

void ZRKGame::OnDestroy() {
    if (platform::Engine::Exists()) platform::Engine::Get().RemoveFrameCallback(mFrameCallback);
    if (mInst == this) mInst = nullptr;
}

platform::Task ZRKGame::CoStartUp() {
    // Loading runs as many frames as fit in most of a displayed frame, so it is bound by its
    // work rather than the display; the loading screen still gets its picture every frame.
    struct Budget {
        Budget() { platform::Engine::Get().SetFrameBudget(0.012f); }
        ~Budget() {
            if (platform::Engine::Exists()) platform::Engine::Get().SetFrameBudget(0);
        }
    } budget;
    {
        // A new player's first start writes the initial value of every module: one commit.
        StoreTransaction initialKeys;
        for (ZRKIModule* m : mPreloadModules) co_await m->OnInit();
        Call(sWiring.openMainView);
        for (ZRKIModule* m : mModules) co_await m->OnInit();
    }
    if (sWiring.preloadScreens) co_await sWiring.preloadScreens();
    Call(sWiring.afterStartUp);
    StartGame();
}

void ZRKGame::StartGame() {
    mStarted = true;
    ZRKTools::Log("StartGame");
    // From here on a day change is seen, also one before the first focus change.
    ZRKDateModel::Inst().checkDateCheck();
    Call(sWiring.startGame);
}

void ZRKGame::HandleHomeRecover() { Call(sWiring.homeRecover); }

void ZRKGame::OnFrame() {
    for (ZRKIModule* m : mPreloadModules) m->OnActivate();
    for (ZRKIModule* m : mModules) m->OnActivate();
}

void ZRKGame::OnFocus(bool focus) {
    Multicast<>& event = focus ? ZRKEvent::GetFocusEvent() : ZRKEvent::LoseFocusEvent();
    if (event.HasListeners()) event.Invoke();
    if (sWiring.focusChanged) sWiring.focusChanged(focus);
    if (focus) ZRKDateModel::Inst().checkDateCheck();
}

void ZRKGame::OnPause(bool paused) { Call(paused ? sWiring.paused : sWiring.resumed); }

void ZRKGame::OnQuit() {
    if (ZRKSqliteData* db = ZRKSqliteData::shared()) db->closeAllDB();
}
