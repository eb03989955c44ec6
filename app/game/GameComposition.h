#pragma once
#include "shell/ZRKGame.h"

// What the game is made of: its modules in their fixed order, every screen, and the steps of
// start-up and of the running game that reach above the shell. Nothing else names them all.
class GameComposition {
public:
    // Told once, at the start, when the player's store takes no writes.
    static constexpr const char* CANNOT_SAVE_MESSAGE = "Progress cannot be saved on this device!";

    // Registers every screen and hands the shell its wiring; call before the scene loads.
    static void Install();
    static void RegisterScreens();
    static ZRKGame::Wiring Wiring();
};
