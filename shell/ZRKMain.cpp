/*
 * Starts the shell from the scene: Awake publishes this component as the instance, then has
 * ZRKGame::Work build the shell.
 */
#include "shell/ZRKMain.h"

#include "platform/Resources.h"
#include "platform/Singleton.h"
#include "shell/ZRKGame.h"

void ZRKMain::Awake() {
    mInst = this;
    platform::SingletonRegistry::Register([] { mInst = nullptr; });
    mGame = ZRKGame::Work(GetNode());
}

void ZRKMain::OnDestroy() {
    // Only the published instance clears the pointer, so destroying an older one leaves a newer
    // one in place.
    if (mInst == this) mInst = nullptr;
}

void ZRKMain::RegisterTemplateType() {
    platform::Resources::RegisterComponent(
        "ZRKMain", [](platform::Node* n, const platform::Resources::Json&) { n->AddComponent<ZRKMain>(); });
}
