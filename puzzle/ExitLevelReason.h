#pragma once

// How an attempt at a level ended, as the level report records it.
enum class ExitLevelReason : int {
    eQuit = 0,      // the quit button of the settings screen
    eHomeQuit = 1,  // the app lost focus
    ePass = 2,      // the board was solved
};
