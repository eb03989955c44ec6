/*
 * Keeps one component on an inactive scene node and starts tasks on it, so callers need no open
 * screen. The first call finds or creates the node; later calls reuse the cached component.
 */
#include "core/ZRKTaskHelper.h"

#include "core/ZRKComponent.h"
#include "platform/Engine.h"

namespace {
ZRKComponent* sRunner = nullptr;
}

ZRKComponent* ZRKTaskHelper::Co() {
    if (sRunner) return sRunner;
    platform::Node* scene = platform::Engine::Get().Scene();
    platform::Node* node = scene->FindDeep("ZRKTaskHelper");
    if (!node) {
        node = scene->AddChild("ZRKTaskHelper");
        node->SetActive(false);  // hidden: tasks run regardless
    }
    sRunner = ZRKComponent::ZRKAddComponent<ZRKComponent>(node);
    // Once this callback runs, the next call looks the node up again.
    platform::SingletonRegistry::Register([] { sRunner = nullptr; });
    return sRunner;
}

platform::TaskHandle ZRKTaskHelper::StartTask(platform::Task task) { return Co()->StartTask(std::move(task)); }

void ZRKTaskHelper::StopTask(platform::TaskHandle task) { task.Stop(); }
