#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The game program: folders, back-end, the scene, and the loop (window, headless frames,
// or a script).
class GameApp {
public:
    struct Options {
        bool headless = false;
        std::string dataDir, settingsDir, script, screenshot, dumpScene;
        int frames = 0;  // headless: frames to run (0 = until a script ends or quit)
        std::optional<uint32_t> seed;
    };
    explicit GameApp(Options options) : mOptions(std::move(options)) {}
    // Process exit code: 0 ok, 1 failed, 2 bad script.
    int Run(const char* argv0);

    static std::string DefaultDataDir();
    static std::string ExecutableDir(const char* argv0);
    // The first of the player's files in `dataDir` that is a link, or "".
    static std::string LinkedPlayerFile(const std::string& dataDir);

private:
    bool SetUp(const char* argv0);
    int Finish(int code);
    Options mOptions;
};
