#include "tests/puzzle/ResultScreenFixture.h"

#include "platform/Engine.h"
#include "platform/Node.h"
#include "ui/ZRKUI.h"
#include "ui/ZRKUIManager.h"

void ResultScreenFixture::SetUp() {
    ProgressFixture::SetUp();
    LoadLevels();
    BuildSceneOnly();
    platform::Engine::Get().StartTask(ZRKUIManager::Inst().OnInit());
    Frames(1);
}

bool ResultScreenFixture::Open(const std::string& name, const platform::Args& args) {
    ZRKUIManager::Inst().OpenUI(name, args);
    return RunUntil([&] { return IsOpen(name); }, 2.f);
}

bool ResultScreenFixture::IsOpen(const std::string& name) const { return ZRKUIManager::Inst().IsOpen(name); }

void ResultScreenFixture::Tap(platform::Node* node) {
    platform::Vec3 at = node->WorldPosition();
    auto& input = platform::Engine::Get().Input();
    input.Queue({platform::PointerEvent::Type::Press, {at.x, at.y}});
    Frames(1);
    input.Queue({platform::PointerEvent::Type::Release, {at.x, at.y}});
    Frames(12);
}

platform::Node* ResultScreenFixture::Child(const std::string& screen, const std::string& path) const {
    ZRKUI* ui = ZRKUIManager::Inst().GetUI(screen);
    return ui ? ui->GetNode()->Find(path) : nullptr;
}
