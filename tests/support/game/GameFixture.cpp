#include "tests/support/game/GameFixture.h"

#include "app/game/GameComposition.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "shell/ZRKGame.h"

void GameFixture::SetUp() {
    UIFixture::SetUp();
    GameComposition::Install();
}

bool GameFixture::StartGame(float seconds) {
    auto& engine = platform::Engine::Get();
    engine.GetResources().Instantiate("Scene", engine.Scene());
    return RunUntil([] { return ZRKGame::Inst() && ZRKGame::Inst()->Started(); }, seconds);
}
