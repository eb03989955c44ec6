/*
 * Runs the game from its options to an exit code. Run parses the script first; SetUp then points
 * the shared engine at its folders, opens a window or sets a manual clock, installs the modules
 * and instantiates the scene. The main loop turns until a signal, a quit request, the script's end
 * or the frame limit. From there Run leaves through Finish, which writes the screenshot and scene
 * dump and notifies the engine; a failed parse or SetUp returns earlier and skips it.
 */
#include "app/game/GameApp.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/game/GameComposition.h"
#include "app/game/SceneDump.h"
#include "app/game/ScriptRunner.h"
#include "core/ZRKTools.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MainLoop.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/WindowModule.h"

namespace fs = std::filesystem;

namespace {
// The handler only sets this flag, since little else is allowed inside a signal handler; the
// loop's done check turns it into a quit request.
volatile std::sig_atomic_t gInterrupted = 0;
void OnInterrupt(int) { gInterrupted = 1; }
}  // namespace

// An empty variable counts as unset. With neither one set the folder is relative, and SetUp makes
// it absolute.
std::string GameApp::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/cropfit";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/cropfit";
    return "cropfit-data";
}

std::string GameApp::ExecutableDir(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    // Without a readable /proc link, the path the program was started with is used, resolved
    // against the current folder.
    if (ec) self = fs::absolute(argv0, ec);
    return self.parent_path().string();
}

bool GameApp::SetUp(const char* argv0) {
    auto& engine = platform::Engine::Get();
    std::string exeDir = ExecutableDir(argv0);
    std::string dataDir = mOptions.dataDir.empty() ? DefaultDataDir() : mOptions.dataDir;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    // The error code is tested, not the return value, since create_directories also returns false
    // for a folder that already exists.
    if (ec) {
        std::cerr << "cropfit: cannot create the data folder " << dataDir << ": " << ec.message() << "\n";
        return false;
    }
    engine.SetPersistentDataPath(fs::absolute(dataDir).string());
    engine.SetSettingsPath(mOptions.settingsDir.empty() ? exeDir + "/Settings"
                                                        : fs::absolute(mOptions.settingsDir).string());
    engine.SetDataPath(exeDir + "/data");
    // The log lies in the data folder, so the persistent path must be set before this.
    platform::Log::SetFile(engine.PersistentDataPath() + "/cropfit.log");
    if (mOptions.seed) engine.Seed(*mOptions.seed);
    if (mOptions.headless) {
        engine.GetClock().SetManual(true);
    } else {
        auto backend = platform::WindowModule::CreateWindow();
        if (!backend) {
            std::cerr << "cropfit: no window could be opened (try --headless)\n";
            return false;
        }
        engine.SetBackend(std::move(backend));
    }
    GameComposition::Install();
    if (!engine.GetResources().Instantiate("Scene", engine.Scene())) {
        std::cerr << "cropfit: the scene could not be loaded from " << engine.DataPath() << "\n";
        return false;
    }
    return true;
}

namespace {
// The high-water mark of this program's resident memory, in MB (0 where unknown).
double PeakMemoryMb() {
    std::ifstream status("/proc/self/status");
    // For a line such as "VmHWM: 204800 kB", substr(6) drops the label, stod skips the blanks and
    // stops at the unit, and 204800 / 1024 gives 200 MB.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}
}  // namespace

int GameApp::Finish(int code) {
    auto& engine = platform::Engine::Get();
    ZRKTools::Log("peak memory: {0:.1f} MB", PeakMemoryMb());
    if (!mOptions.screenshot.empty() && !engine.GetBackend().Screenshot(engine.Scene(), mOptions.screenshot)) {
        std::cerr << "cropfit: screenshot failed: " << mOptions.screenshot << "\n";
        // A failed capture turns 0 into 1 but leaves an earlier code alone, so a failed script
        // still ends with 2.
        code = code ? code : 1;
    }
    if (!mOptions.dumpScene.empty() && !SceneDump::Write(mOptions.dumpScene)) code = code ? code : 1;
    engine.NotifyQuit();
    return code;
}

int GameApp::Run(const char* argv0) {
    std::vector<ScriptCommand> commands;
    // Parsed before SetUp, so a script with a mistake ends the program before a window opens or a
    // folder is made.
    if (!mOptions.script.empty()) {
        try {
            commands = ScriptParser::ParseFile(mOptions.script);
        } catch (const ScriptError& e) {
            std::cerr << "cropfit: " << mOptions.script << ": " << e.what() << "\n";
            return 2;
        }
    }
    if (!SetUp(argv0)) return 1;
    auto& engine = platform::Engine::Get();
    std::unique_ptr<ScriptRunner> runner;
    if (!mOptions.script.empty()) {
        runner = std::make_unique<ScriptRunner>(std::move(commands));
        engine.StartTask(runner->CoRun());
    }
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    auto done = [&] {
        if (gInterrupted) engine.RequestQuit();
        return engine.QuitRequested() || (runner && runner->Finished());
    };
    platform::MainLoop::Options loop;
    loop.maxFrames = mOptions.frames;
    loop.until = done;
    // Headless, simulated time runs at a fixed step as fast as the CPU allows.
    if (mOptions.headless) loop.fixedDeltaTime = 1.f / 60;
    auto times = platform::MainLoop::Run(engine, loop);
    if (!mOptions.headless) ZRKTools::Log("frame times: {0}", times.Report());
    if (runner && runner->Failed()) {
        std::cerr << "cropfit: " << mOptions.script << ": " << runner->Error() << "\n";
        return Finish(2);
    }
    return Finish(0);
}
