#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/common/DataFolderLock.h"

namespace CLI {
class App;
}

// A program on the engine (the game, the level editor): folders, back-end, the scene, and the
// loop (window, headless frames, or a script). What differs between programs is its Program.
class ProgramApp {
public:
    struct Program {
        std::string name;         // "cropfit": messages, the log file
        std::string description;  // the --help headline
        std::string version;
        std::function<void()> install;  // screens and shell wiring, before the scene loads
        std::string scene = "Scene";    // the scene template
        // Further command-line options of this program, read before install runs.
        std::function<void(CLI::App&)> addOptions;
    };
    struct Options {
        bool headless = false;
        std::string dataDir, settingsDir, script, screenshot, dumpScene;
        int frames = 0;  // headless: frames to run (0 = until a script ends or quit)
        std::optional<uint32_t> seed;
        std::vector<int> windowSize;  // headless: W H in pixels (empty = the design's)
    };
    ProgramApp(Program program, Options options) : mProgram(std::move(program)), mOptions(std::move(options)) {}
    // Process exit code: 0 ok, 1 failed, 2 bad script or the data folder in use by another copy.
    int Run(const char* argv0);
    // The whole of main(): command line, run, tear-down.
    static int Main(int argc, char** argv, const Program& program);

    static std::string DefaultDataDir();
    static std::string ExecutableDir(const char* argv0);
    // The first of the player's files in `dataDir` that is a link, or "".
    static std::string LinkedPlayerFile(const std::string& dataDir);

private:
    // 0 when set up, else the exit code.
    int SetUp(const char* argv0);
    int Finish(int code);
    Program mProgram;
    Options mOptions;
    DataFolderLock mLock;
};
