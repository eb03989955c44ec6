#pragma once
#include <string>

#include "shell/ZRKGame.h"

// What the level editor is made of: the shell's start-up modules, the editor screen and its
// input fields. The editor opens straight on its screen; the game's modules are not started.
class EditorComposition {
public:
    // Call before the scene loads. workFolder: where the makers' working area lives (empty:
    // beside the program, as the tools expect).
    static void Install(const std::string& workFolder);
    static ZRKGame::Wiring Wiring();
};
