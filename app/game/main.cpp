#include <CLI/CLI.hpp>

#include <iostream>

#include "app/game/GameApp.h"
#include "platform/Singleton.h"

int main(int argc, char** argv) try {
    CLI::App app{"Cropfit: a farm puzzle of hexagon crops"};
    GameApp::Options o;
    app.add_flag("--headless", o.headless, "Run with no window and no sound (fixed 1/60 s steps, as fast as possible)");
    app.add_option("--data-dir", o.dataDir, "The player's data folder (default: the per-user data folder)");
    app.add_option("--settings", o.settingsDir, "The read-only setting folder (default: Settings/ beside the program)");
    app.add_option("--frames", o.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    app.add_option("--script", o.script,
                   "Play a script of commands (wait, click, drag, tap, open, screenshot, dump, ...)")
        ->check(CLI::ExistingFile);
    app.add_option("--screenshot", o.screenshot, "Save a PNG of the last frame");
    app.add_option("--seed", o.seed, "Seed the game's random numbers, so a headless script replays exactly");
    app.add_option("--dump-scene", o.dumpScene, "Write the open screens and their labels as JSON at the end");
    app.add_option("--report-server", o.reportServer,
                   "Send the level and purchase reports to this server (default: the app setting, a local "
                   "collector), e.g. http://127.0.0.1:8420")
        ->check([](const std::string& url) {
            const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
            return web && url.find_first_of("?# ") == std::string::npos
                       ? std::string()
                       : std::string("an http:// or https:// address without a query");
        });
    app.add_option("--deep-link", o.deepLink,
                   "Start as if installed through this app link (its ad source, when it names one, is recorded once)");
    app.set_version_flag("--version", std::string("cropfit ") + CROPFIT_VERSION);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    int code = GameApp(o).Run(argv[0]);
    // Tear the game down while everything it uses still exists.
    platform::SingletonRegistry::ResetAll();
    return code;
} catch (const std::exception& e) {
    // A failure nothing inside the game could handle: say what it was rather than abort.
    std::cerr << "cropfit: " << e.what() << "\n";
    platform::SingletonRegistry::ResetAll();
    return 1;
}
