#pragma once

// Every screen of the game, so that all of them are part of the program.
class ZRKScreenList {
public:
    // True when every listed screen registered its class.
    static bool AllRegistered();
};
