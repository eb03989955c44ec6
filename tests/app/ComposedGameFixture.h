#pragma once
#include "app/game/GameComposition.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "shell/ZRKGame.h"
#include "tests/support/ui/UIFixture.h"

// A new install running the program's own composition, started the way the program starts it.
class ComposedGameFixture : public UIFixture {
protected:
    // False when the game has not started within five seconds.
    bool StartGame() {
        GameComposition::Install();
        auto& engine = platform::Engine::Get();
        engine.GetResources().Instantiate("Scene", engine.Scene());
        return RunUntil([] { return ZRKGame::Inst() && ZRKGame::Inst()->Started(); }, 5.f);
    }
    // The game started and showing a first start's sign-in board.
    bool StartToSignBoard() {
        return StartGame() && RunUntil([] { return IsOpen("Sign"); }, 3.f);
    }
};
