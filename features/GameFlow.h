#pragma once

// The game's answers to the shell's moments: the end of start-up, focus, background and
// return. The program's composition hands them to the shell.
class GameFlow {
public:
    // The boards due at start (sign-in, rating) in the middle layer, else straight to the
    // main view.
    static void StartGame();
    static void FocusChanged(bool focus);
    // Reminders are scheduled while the game is away and cancelled when it is back.
    static void Paused();
    static void Resumed();
    // Back from the home screen: one more ad opportunity, unless a purchase or a permission
    // request is what sent the game away.
    static void HomeRecover();
};
