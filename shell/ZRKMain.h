#pragma once
#include "core/ZRKComponent.h"

class ZRKGame;

// The scene's entry component: creates the shell on its own node.
class ZRKMain : public ZRKComponent {
public:
    static ZRKMain* Inst() { return mInst; }
    void Awake() override;
    void OnDestroy() override;
    static void RegisterTemplateType();

    ZRKGame* mGame = nullptr;

private:
    static inline ZRKMain* mInst = nullptr;
};
