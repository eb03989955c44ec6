#include "tests/support/GameFixture.h"

#include "platform/Engine.h"
#include "platform/Resources.h"
#include "shell/ZRKGame.h"
#include "shell/ZRKMain.h"

void GameFixture::SetUp() {
    EngineFixture::SetUp();
    auto& engine = platform::Engine::Get();
    engine.GetResources().AddRoot(SourceDir() + "/tests/data/templates");
    ZRKMain::RegisterTemplateType();
}

void GameFixture::BuildSceneOnly() {
    auto& engine = platform::Engine::Get();
    engine.GetResources().Instantiate("UIRoot", engine.Scene());
}

bool GameFixture::StartGame(float seconds) {
    auto& engine = platform::Engine::Get();
    engine.GetResources().Instantiate("Scene", engine.Scene());
    return RunUntil([] { return ZRKGame::Inst() && ZRKGame::Inst()->Started(); }, seconds);
}
