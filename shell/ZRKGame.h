#pragma once
#include <vector>

#include "shell/ZRKComponent.h"
#include "shell/ZRKIModule.h"

// The shell: owns the two module lists, runs start-up, ticks every module each frame and
// reacts to focus, background and quit.
class ZRKGame : public ZRKComponent {
public:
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

    static inline ZRKGame* mInst = nullptr;
    int mFrameCallback = 0;
    bool mStarted = false;
};
