/*
 * Takes a program from its command line to its exit code. Main parses the options and calls Run,
 * which reads the script, lets SetUp prepare the folders, lock, back-end and scene, drives the
 * frame loop and ends in Finish. The steps share the engine singleton, so the order in SetUp
 * matters: paths, seed and back-end are in place before install runs and the scene is
 * instantiated. Failures travel upwards as plain exit codes, and a non-zero one from SetUp skips
 * both the loop and Finish.
 */
#include "app/common/ProgramApp.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/common/SceneDump.h"
#include "app/common/ScriptRunner.h"
#include "core/ZRKTools.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MainLoop.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/Singleton.h"
#include "platform/WindowModule.h"
#include "platform/headless/HeadlessBackend.h"

namespace fs = std::filesystem;

namespace {
// A signal handler may portably write little more than a volatile sig_atomic_t, so it only raises
// this flag. The loop's `done` check in Run turns the flag into an ordinary quit request.
volatile std::sig_atomic_t gInterrupted = 0;
void OnInterrupt(int) { gInterrupted = 1; }
}  // namespace

// An empty variable counts as unset. With XDG_DATA_HOME empty and HOME=/home/user this gives
// /home/user/.local/share/cropfit; with neither set the result is relative to the current
// directory.
std::string ProgramApp::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/cropfit";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/cropfit";
    return "cropfit-data";
}

// The /proc link names the running binary even when the shell found it through PATH and argv0 is a
// bare word. Only when that link cannot be read is argv0 resolved against the current directory.
std::string ProgramApp::ExecutableDir(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) self = fs::absolute(argv0, ec);
    return self.parent_path().string();
}

// Tests the directory entry itself and not its target, so a link that points nowhere is reported
// too. The error_code overload makes a missing file count as "not a link" instead of throwing.
std::string ProgramApp::LinkedPlayerFile(const std::string& dataDir) {
    for (const char* name : {"vault.db", "vault.bk.db", "cropfit.log", "vault.db-wal", "vault.db-shm",
                             "vault.bk.db-wal", "vault.bk.db-shm"}) {
        std::error_code ec;
        if (fs::is_symlink(fs::path(dataDir) / name, ec)) return name;
    }
    return "";
}

// The steps depend on each other: the folder must exist before it can be inspected and locked, and
// the lock must be held before the log file is set, so a second copy is turned away before it
// reaches the first one's log.
int ProgramApp::SetUp(const char* argv0) {
    auto& engine = platform::Engine::Get();
    std::string exeDir = ExecutableDir(argv0);
    std::string dataDir = mOptions.dataDir.empty() ? DefaultDataDir() : mOptions.dataDir;
    std::error_code ec;
    // A folder made here holds only the player's files: private to the user.
    if (!fs::exists(dataDir, ec) && fs::create_directories(dataDir, ec))
        fs::permissions(dataDir, fs::perms::owner_all, ec);
    // `ec` carries a failure to look up, create or restrict the folder. The second test catches a
    // path that exists but is an ordinary file. A folder that was already there keeps the
    // permissions it had.
    if (ec || !fs::is_directory(dataDir, ec)) {
        std::cerr << mProgram.name << ": cannot create the data folder " << dataDir << ": " << ec.message() << "\n";
        return 1;
    }
    // Checked ahead of the lock, so no lock file or log is created in a folder that is refused.
    if (std::string link = LinkedPlayerFile(dataDir); !link.empty()) {
        std::cerr << mProgram.name << ": the data folder " << dataDir << " holds a link in place of " << link
                  << "; the game writes its files only inside the folder and refuses it\n";
        return 1;
    }
    // The lock file is named after the program, so it keeps out copies with the same name only:
    // "cropfit" locks cropfit.lock, and a program of another name can hold the same folder at the
    // same time. The message may be empty when the lock is taken, hence the test below.
    std::string lockError;
    switch (mLock.Acquire((fs::path(dataDir) / (mProgram.name + ".lock")).string(), lockError)) {
    case DataFolderLock::Result::Held:
        break;
    case DataFolderLock::Result::Taken:
        std::cerr << mProgram.name << ": another " << mProgram.name
                  << (lockError.empty() ? "" : " (process " + lockError + ")")
                  << " is already running on the data folder " << dataDir << "; close it first\n";
        return 2;
    case DataFolderLock::Result::Failed:
        std::cerr << mProgram.name << ": cannot lock the data folder " << dataDir << ": " << lockError << "\n";
        return 1;
    }
    // Made absolute because a relative path would change its meaning with the current directory.
    engine.SetPersistentDataPath(fs::absolute(dataDir).string());
    engine.SetSettingsPath(mOptions.settingsDir.empty() ? exeDir + "/Settings"
                                                        : fs::absolute(mOptions.settingsDir).string());
    engine.SetDataPath(exeDir + "/data");
    platform::Log::SetFile(engine.PersistentDataPath() + "/" + mProgram.name + ".log");
    // The option is tested for presence, not value, so --seed 0 does seed. It comes before install
    // and the scene load so that numbers drawn there repeat as well.
    if (mOptions.seed) engine.Seed(*mOptions.seed);
    if (mOptions.headless) {
        // A manual clock goes with the fixed step Run gives the loop. The cast below relies on the
        // engine still holding a headless back-end, as this branch sets no other; the size is
        // either empty or exactly two numbers, as the option demands.
        engine.GetClock().SetManual(true);
        if (mOptions.windowSize.size() == 2)
            static_cast<platform::HeadlessBackend&>(engine.GetBackend())
                .SetWindowSize(
                    {static_cast<float>(mOptions.windowSize[0]), static_cast<float>(mOptions.windowSize[1])});
    } else {
        auto backend = platform::WindowModule::CreateWindow();
        if (!backend) {
            std::cerr << mProgram.name << ": no window could be opened (try --headless)\n";
            return 1;
        }
        engine.SetBackend(std::move(backend));
    }
    // Install registers the types and screens that the scene template may refer to, so it has to
    // run before Instantiate.
    mProgram.install();
    if (!engine.GetResources().Instantiate(mProgram.scene, engine.Scene())) {
        std::cerr << mProgram.name << ": the scene could not be loaded from " << engine.DataPath() << "\n";
        return 1;
    }
    return 0;
}

namespace {
// A figure of this program's resident memory in MB, by its name in /proc/self/status
// ("VmHWM:" the high-water mark, "VmRSS:" what is held now); 0 where unknown.
double MemoryMb(const std::string& field) {
    // A line reads like "VmHWM:   51200 kB". Past the field name, stod skips the blanks and stops
    // at the unit, so 51200 / 1024 gives 50.0.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(field.size())) / 1024.0;
    return 0;
}
}  // namespace

// The screenshot and the dump are made before NotifyQuit, while the scene is still as the last
// frame left it. If either fails, 0 becomes 1, but an earlier code is kept, so a bad script still
// ends with 2. A failed screenshot does not stop the dump from being tried.
int ProgramApp::Finish(int code) {
    auto& engine = platform::Engine::Get();
    ZRKTools::Log("peak memory: {0:.1f} MB, {1:.1f} MB held at the end", MemoryMb("VmHWM:"), MemoryMb("VmRSS:"));
    if (!mOptions.screenshot.empty() && !engine.GetBackend().Screenshot(engine.Scene(), mOptions.screenshot)) {
        std::cerr << mProgram.name << ": screenshot failed: " << mOptions.screenshot << "\n";
        code = code ? code : 1;
    }
    if (!mOptions.dumpScene.empty() && !SceneDump::Write(mOptions.dumpScene)) code = code ? code : 1;
    engine.NotifyQuit();
    engine.GetResources().KeepCacheToTheEnd();
    return code;
}

// The script is parsed before SetUp, so a mistake in it returns 2 without creating a folder,
// taking the lock or opening a window.
int ProgramApp::Run(const char* argv0) {
    std::vector<ScriptCommand> commands;
    if (!mOptions.script.empty()) {
        try {
            commands = ScriptParser::ParseFile(mOptions.script);
        } catch (const ScriptError& e) {
            std::cerr << mProgram.name << ": " << mOptions.script << ": " << e.what() << "\n";
            return 2;
        }
    }
    if (int code = SetUp(argv0)) return code;
    auto& engine = platform::Engine::Get();
    // The task goes on using the runner's members from frame to frame, so the runner belongs to
    // Run and not to the block that starts it.
    std::unique_ptr<ScriptRunner> runner;
    if (!mOptions.script.empty()) {
        runner = std::make_unique<ScriptRunner>(std::move(commands));
        engine.StartTask(runner->CoRun());
    }
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    std::signal(SIGHUP, OnInterrupt);  // the terminal it was started from closed: quit as a player would
    // An interrupt becomes a quit request here, so it leaves the loop by the same way as any other
    // quit and still passes through Finish. Without a script the runner is null and only a quit or
    // the frame limit ends the loop.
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
    // A script that fails while playing gives 2, the same as one that does not parse. Finish still
    // runs, so the requested screenshot and dump show the state at the failure.
    if (runner && runner->Failed()) {
        std::cerr << mProgram.name << ": " << mOptions.script << ": " << runner->Error() << "\n";
        return Finish(2);
    }
    return Finish(0);
}

// The try covers the whole body, option set-up included. In the handler the body's locals are
// already destroyed, but the parameter `program` can still be used for the message.
int ProgramApp::Main(int argc, char** argv, const Program& program) try {
    CLI::App app{program.description};
    Options o;
    app.add_flag("--headless", o.headless, "Run with no window and no sound (fixed 1/60 s steps, as fast as possible)");
    app.add_option("--data-dir", o.dataDir, "The per-user data folder (default: the platform's)");
    app.add_option("--settings", o.settingsDir, "The read-only setting folder (default: Settings/ beside the program)");
    app.add_option("--frames", o.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    app.add_option("--script", o.script,
                   "Play a script of commands (wait, click, drag, tap, type, open, screenshot, dump, ...)")
        ->check(CLI::ExistingFile);
    app.add_option("--screenshot", o.screenshot, "Save a PNG of the last frame");
    app.add_option("--window-size", o.windowSize, "Headless: the window to fit the screens to, in pixels (W H)")
        ->expected(2)
        ->check(CLI::Range(1, 16384));
    app.add_option("--seed", o.seed, "Seed the random numbers, so a headless script replays exactly");
    app.add_option("--dump-scene", o.dumpScene, "Write the open screens and their labels as JSON at the end");
    if (program.addOptions) program.addOptions(app);
    app.set_version_flag("--version", program.name + " " + program.version);
    // CLI11 also reports --help and --version by throwing, with an exit code of 0. Its various
    // codes for real errors are folded into 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    // The program outlives the tear-down, so its data folder stays locked until the store is closed.
    ProgramApp instance(program, o);
    int code = instance.Run(argv[0]);
    // Tear the program down while everything it uses still exists.
    platform::SingletonRegistry::ResetAll();
    return code;
} catch (const std::exception& e) {
    // A failure nothing inside the program could handle: say what it was rather than abort.
    std::cerr << program.name << ": " << e.what() << "\n";
    platform::SingletonRegistry::ResetAll();
    return 1;
}
