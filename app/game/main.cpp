/*
 * Starts the game by handing ProgramApp::Main its name, the composition to install, the scene to
 * load and the game's own options, and returns its exit code.
 */
#include "app/common/ProgramApp.h"
#include "app/game/GameComposition.h"
#include "app/game/GameOptions.h"

int main(int argc, char** argv) {
    return ProgramApp::Main(argc, argv,
                            {.name = "cropfit",
                             .description = "Cropfit: a farm puzzle of hexagon crops",
                             .version = CROPFIT_VERSION,
                             .install = GameComposition::Install,
                             .scene = "Scene",
                             .addOptions = GameOptions::Add});
}
