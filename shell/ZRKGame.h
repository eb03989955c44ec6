#pragma once
#include <functional>
#include <vector>

#include "core/ZRKComponent.h"
#include "core/ZRKIModule.h"

// The shell: owns the two module lists, runs start-up, ticks every module each frame and
// reacts to focus, background and quit. What the game is made of comes from the program that
// builds it (its Wiring), so the shell knows no module or screen above it.
class ZRKGame : public ZRKComponent {
public:
    struct Wiring {
        // Called once when the shell is created, so the module constructors run in list order.
        std::function<std::vector<ZRKIModule*>()> preloadModules;
        std::function<std::vector<ZRKIModule*>()> modules;
        // The steps of start-up and the running game that belong to the layers above.
        std::function<void()> openMainView;
        std::function<platform::Task()> preloadScreens;
        std::function<void()> afterStartUp;
        std::function<void()> startGame;
        std::function<void(bool focus)> focusChanged;
        std::function<void()> paused;  // sent to the background
        std::function<void()> resumed;
        std::function<void()> homeRecover;  // back from the home screen
    };
    // The wiring of the next shell to be created (the scene's ZRKMain creates it).
    static void Use(Wiring wiring);

    static ZRKGame* Work(platform::Node* attachTo);
    static ZRKGame* Inst() { return mInst; }

    void Awake() override;
    void OnDestroy() override;

    void StartGame();
    void HandleHomeRecover();
    bool Started() const { return mStarted; }

    static inline std::vector<ZRKIModule*> mPreloadModules;
    static inline std::vector<ZRKIModule*> mModules;

private:
    platform::Task CoStartUp();
    void OnFrame();
    void OnFocus(bool focus);
    void OnPause(bool paused);
    void OnQuit();
    static void Call(const std::function<void()>& step) {
        if (step) step();
    }

    static inline ZRKGame* mInst = nullptr;
    static inline Wiring sWiring;
    int mFrameCallback = 0;
    bool mStarted = false;
};
