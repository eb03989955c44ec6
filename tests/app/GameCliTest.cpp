#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <vector>

#include "tests/support/engine/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
// Polls `ready` every 50 ms for up to `seconds`.
bool Within(double seconds, const std::function<bool()>& ready) {
    for (int i = 0; i < seconds * 20; ++i, usleep(50000))
        if (ready()) return true;
    return ready();
}

struct RunResult {
    int code;
    std::string output;
};

// Runs the built game with a private data folder; returns its exit code and output.
class GameCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = fs::temp_directory_path() /
               ("cropfit-cli-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid()));
        fs::remove_all(mDir);
        fs::create_directories(mDir);
    }
    void TearDown() override { fs::remove_all(mDir); }

    // The game in a window on a virtual display of 1280 x 1024. In a sanitizer build the window
    // system's libraries (message bus, unloaded drivers) report leaks with no symbols when the
    // game ends; the game's own memory is checked headless.
    static std::string WindowedGame(const std::string& screen = "1280x1024x24") {
        return "env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 " + screen + "' " +
               BinDir() + "/cropfit";
    }
    RunResult Game(const std::string& args) { return Run(BinDir() + "/cropfit --headless", args); }
    RunResult Windowed(const std::string& args) { return Run(WindowedGame(), args); }
    // The command line of `game` on this test's data folder, reporting nowhere.
    std::string Command(const std::string& game, const std::string& args) const {
        return game + " --report-server http://127.0.0.1:1 --data-dir " + (mDir / "data").string() + " " + args;
    }
    RunResult Run(const std::string& game, const std::string& args) {
        std::string out = (mDir / "out.txt").string();
        std::string cmd = Command(game, args) + " >" + out + " 2>&1";
        int status = std::system(cmd.c_str());
        std::ifstream in(out);
        std::stringstream ss;
        ss << in.rdbuf();
        return RunResult{WEXITSTATUS(status), ss.str()};
    }
    // Starts `command` in the background, its output in game.txt and its exit code in code.txt
    // once it ends; its process id once it holds the data folder and has started the game, 0 if
    // not within 20 s.
    pid_t StartAside(const std::string& command) {
        const std::string line =
            "(" + command + " >" + AsideOut().string() + " 2>&1; echo $? >" + (mDir / "code.txt").string() + ") &";
        if (std::system(line.c_str()) != 0) return 0;
        pid_t pid = 0;
        const bool started = Within(20, [&] {
            pid = static_cast<pid_t>(std::atoi(ReadAll(mDir / "data/cropfit.lock").c_str()));
            return pid > 0 && ReadAll(AsideOut()).find("StartGame") != std::string::npos;
        });
        return started ? pid : 0;
    }
    fs::path AsideOut() const { return mDir / "game.txt"; }
    // The exit code of the game started aside, once it has ended within 20 s; nullopt if not.
    std::optional<int> AsideEnded() const {
        const fs::path code = mDir / "code.txt";
        if (!Within(20, [&] { return !ReadAll(code).empty(); })) return std::nullopt;
        return std::atoi(ReadAll(code).c_str());
    }
    std::string Script(const std::string& text) {
        std::string path = (mDir / "script.txt").string();
        std::ofstream(path) << text;
        return path;
    }
    fs::path mDir;
};

// How far apart two pictures of one size are: the largest difference of a channel, and the
// pixels that differ by more than a rounding's worth.
struct PictureDiff {
    int largest = 256;  // pictures that cannot be compared
    long differing = 0;

    static PictureDiff Of(const fs::path& a, const fs::path& b) {
        PictureDiff d;
        SDL_Surface* pa = IMG_Load(a.c_str());
        SDL_Surface* pb = IMG_Load(b.c_str());
        SDL_Surface* ca = pa ? SDL_ConvertSurfaceFormat(pa, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        SDL_Surface* cb = pb ? SDL_ConvertSurfaceFormat(pb, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (ca && cb && ca->w == cb->w && ca->h == cb->h) {
            d.largest = 0;
            for (int y = 0; y < ca->h; ++y)
                for (int x = 0; x < ca->w; ++x) {
                    Uint32 p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(ca->pixels) + y * ca->pitch)[x];
                    Uint32 q = reinterpret_cast<Uint32*>(static_cast<Uint8*>(cb->pixels) + y * cb->pitch)[x];
                    int most = 0;
                    for (int shift : {0, 8, 16})
                        most = std::max(most, std::abs(static_cast<int>((p >> shift) & 255) -
                                                       static_cast<int>((q >> shift) & 255)));
                    d.largest = std::max(d.largest, most);
                    d.differing += most > 8;
                }
        }
        for (SDL_Surface* s : {pa, pb, ca, cb})
            if (s) SDL_FreeSurface(s);
        return d;
    }
};

}  // namespace

TEST_F(GameCliTest, HeadlessFramesCreateTheStoreAndExitCleanly) {
    RunResult r = Game("--frames 120");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(fs::exists(mDir / "data/vault.db"));
    EXPECT_TRUE(fs::exists(mDir / "data/vault.bk.db"));
    // The player's folder and files are the player's alone.
    EXPECT_EQ(fs::status(mDir / "data").permissions() & fs::perms::all, fs::perms::owner_all);
    for (const char* file : {"vault.db", "vault.bk.db", "cropfit.log"})
        EXPECT_EQ(fs::status(mDir / "data" / file).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write)
            << file;
}

TEST_F(GameCliTest, ADataFolderWhoseFilesAreLinksIsRefused) {
    for (const char* file : {"vault.db", "cropfit.log"}) {
        SCOPED_TRACE(file);
        fs::remove_all(mDir / "data");
        fs::create_directories(mDir / "data");
        std::ofstream(mDir / "elsewhere") << "not the game's";
        fs::create_symlink(mDir / "elsewhere", mDir / "data" / file);
        RunResult r = Game("--frames 10");
        EXPECT_EQ(r.code, 1) << r.output;
        EXPECT_NE(r.output.find(std::string("holds a link in place of ") + file), std::string::npos) << r.output;
        std::ifstream in(mDir / "elsewhere");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not the game's");
    }
}

TEST_F(GameCliTest, AHeadlessRunLoadsTheWindowLibraryOnlyForAScreenshot) {
    // The dynamic loader names every library it maps.
    setenv("LD_DEBUG", "files", 1);
    RunResult plain = Game("--frames 5");
    RunResult shot = Game("--frames 5 --screenshot " + (mDir / "shot.png").string());
    unsetenv("LD_DEBUG");
    EXPECT_EQ(plain.code, 0);
    EXPECT_EQ(plain.output.find("libSDL2"), std::string::npos);
    EXPECT_EQ(plain.output.find("libcropfit_window"), std::string::npos);
    EXPECT_EQ(plain.output.find("libcurl"), std::string::npos);  // loaded by the first request
    EXPECT_EQ(shot.code, 0) << shot.output;
    EXPECT_NE(shot.output.find("libcropfit_window"), std::string::npos);
    EXPECT_TRUE(fs::exists(mDir / "shot.png"));
}

TEST_F(GameCliTest, ScriptTakesScreenshotsAndDumpsTheMainView) {
    std::string shot = (mDir / "main.png").string();
    std::string dump = (mDir / "dump.json").string();
    RunResult r =
        Game("--script " +
             Script("wait-open MainView 5\nwait-open Sign 5\nwait 1\ntap Sign/Board/BtnOk\nwait 3\nscreenshot " + shot +
                    "\ndump " + dump + "\nquit\n"));
    ASSERT_EQ(r.code, 0) << r.output;
    ASSERT_TRUE(fs::exists(shot));
    std::ifstream png(shot, std::ios::binary);
    char magic[4] = {};
    png.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    auto j = nlohmann::json::parse(std::ifstream(dump));
    ASSERT_FALSE(j["screens"].empty());
    EXPECT_EQ(j["screens"].back()["name"], "MainView");
    bool hasPlay = false;
    for (auto& l : j["screens"].back()["labels"]) hasPlay |= l["path"] == "BtnNode/PlayBtn/Label";
    EXPECT_TRUE(hasPlay);
}

// Escape by name, as the window sends it: the sign-in board closes, then on the main view it
// opens the quit board, which the next Escape closes; held down and let go later, it acts once.
TEST_F(GameCliTest, ScriptedEscapeGoesThroughTheKeyPath) {
    std::string dump = (mDir / "dump.json").string();
    RunResult r = Game("--script " + Script("wait-open MainView 5\nwait-open Sign 5\nwait 1\nkey Escape\nwait 0.5\n"
                                            "key Escape down\nwait-open Quit 3\nwait 0.5\nkey Escape up\nwait 0.5\n"
                                            "key Escape\nwait 0.5\nkey F11\ndump " +
                                            dump + "\nquit\n"));
    ASSERT_EQ(r.code, 0) << r.output;
    auto j = nlohmann::json::parse(std::ifstream(dump));
    for (auto& screen : j["screens"]) {
        EXPECT_NE(screen["name"], "Quit");
        EXPECT_NE(screen["name"], "Sign");
    }
    EXPECT_EQ(j["screens"].back()["name"], "MainView");
}

// The end-of-level show draws random pauses, so only a seeded run can be compared frame for frame.
TEST_F(GameCliTest, ASeededScriptReplaysExactly) {
    std::vector<std::string> shots;
    for (int run = 0; run < 2; ++run) {
        fs::remove_all(mDir / "data");
        fs::path shot = mDir / ("shot" + std::to_string(run) + ".png");
        RunResult r = Game("--seed 3 --script " +
                           Script("wait-open Sign 5\ntap Sign/Board/BtnOk\nwait 3\nopen Level 2_1\nwait-open Level 5\n"
                                  "autoplay 0.2\nwait 0.6\nscreenshot " +
                                  shot.string() + "\nquit\n"));
        ASSERT_EQ(r.code, 0) << r.output;
        std::ifstream in(shot, std::ios::binary);
        shots.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    EXPECT_FALSE(shots[0].empty());
    EXPECT_EQ(shots[0], shots[1]);
}

TEST_F(GameCliTest, BadScriptsStopWithTheLineNumber) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"wait 1\njump 3 4\n", "line 2: unknown command 'jump'"},
        {"click 10\n", "line 1: 'click' takes 2 argument(s), got 1"},
        {"wait soon\n", "line 1: bad argument 'soon' for 'wait'"},
        {"wait-open MainView 5\ntap MainView/BtnNode/NoSuchBtn\n", "line 2: tap: no node MainView/BtnNode/NoSuchBtn"},
        {"wait-open Nowhere 0.5\n", "line 1: wait-open: Nowhere did not open within 0.5 s"},
        // Numbers out of range or not finite are refused before anything runs.
        {"wait 1\nwait 1e39\n", "line 2: bad argument '1e39' for 'wait'"},
        {"click 3.5e38 1\n", "line 1: bad argument '3.5e38' for 'click'"},
        {"wait inf\n", "line 1: bad argument 'inf' for 'wait'"},
        {"wait nan\n", "line 1: bad argument 'nan' for 'wait'"},
        {"wait -1\n", "line 1: bad argument '-1' for 'wait'"},
        {"wait-open X inf\n", "line 1: bad argument 'inf' for 'wait-open'"},
        {"frames 2147483647\n", "line 1: bad argument '2147483647' for 'frames'"},
        {"frames 2.5\n", "line 1: bad argument '2.5' for 'frames'"},
        {"drag 1 2 3 2 1e30\n", "line 1: bad argument '1e30' for 'drag'"},
        {"open ../../tests/data/templates/UI/TestA\n", "line 1: bad argument '../../tests/data/templates/UI/TestA'"},
        {"key Esc/ape\n", "line 1: bad argument 'Esc/ape' for 'key'"},
        {"key Alt+\n", "line 1: bad argument 'Alt+' for 'key'"},
        {"key escape\n", "line 1: bad argument 'escape' for 'key'"},
        {"key Escape sideways\n", "line 1: bad argument 'sideways' for 'key'"},
        // Failures while running end the run at their line.
        {"wait-open MainView 5\nopen Nowhere\n", "line 2: open: no screen Nowhere"},
        {"wait-open MainView 5\nopen Level 99_99\n", "line 2: open: Level did not open within 10 s"},
    };
    for (const Case& c : cases) {
        RunResult r = Game("--script " + Script(c.script));
        EXPECT_EQ(r.code, 2) << c.script;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
}

// One game on a data folder at a time: a second is refused while the first keeps running, and
// SIGTERM then ends the first as a quit does, its store closed. The first runs in a window on a
// virtual display, so it keeps to real time.
TEST_F(GameCliTest, ASecondGameIsRefusedAndSigtermEndsTheFirstCleanly) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    const pid_t pid = StartAside(Command(WindowedGame(), ""));
    ASSERT_GT(pid, 0) << ReadAll(AsideOut());

    RunResult second = Game("--frames 10");
    EXPECT_EQ(second.code, 2);
    EXPECT_NE(second.output.find("another cropfit (process " + std::to_string(pid) +
                                 ") is already running on the data folder"),
              std::string::npos)
        << second.output;
    EXPECT_EQ(kill(pid, 0), 0) << "the first game stopped";

    ASSERT_EQ(kill(pid, SIGTERM), 0);
    const std::optional<int> code = AsideEnded();
    ASSERT_TRUE(code) << ReadAll(AsideOut());
    EXPECT_EQ(*code, 0) << ReadAll(AsideOut());
    EXPECT_NE(ReadAll(AsideOut()).find("peak memory"), std::string::npos);
    for (const char* left : {"vault.db-wal", "vault.db-journal", "vault.bk.db-wal", "vault.bk.db-journal"})
        EXPECT_FALSE(fs::exists(mDir / "data" / left)) << left;
    EXPECT_TRUE(fs::exists(mDir / "data/window.txt"));  // the window's place, kept on the way out
    // Once it has gone, the folder is free again.
    EXPECT_EQ(Game("--frames 10").code, 0);
}

// Closing the terminal the game was started from (SIGHUP) ends it as a quit does, its stores
// closed, instead of killing it on the spot.
TEST_F(GameCliTest, AClosedTerminalEndsTheGameCleanly) {
    const pid_t pid = StartAside(Command(BinDir() + "/cropfit --headless", "--frames 100000000"));
    ASSERT_GT(pid, 0) << ReadAll(AsideOut());
    ASSERT_EQ(kill(pid, SIGHUP), 0);
    const std::optional<int> code = AsideEnded();
    ASSERT_TRUE(code) << ReadAll(AsideOut());
    EXPECT_EQ(*code, 0) << ReadAll(AsideOut());
    EXPECT_NE(ReadAll(AsideOut()).find("peak memory"), std::string::npos);
    for (const char* left : {"vault.db-wal", "vault.bk.db-wal"}) EXPECT_FALSE(fs::exists(mDir / "data" / left)) << left;
}

// The display going away (the X server stops, a remote session drops) ends the game with an
// error logged and its stores closed, instead of hanging on the dead connection.
TEST_F(GameCliTest, LosingTheDisplayEndsTheGameWithItsProgressKept) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb";
    const fs::path display = mDir / "display.txt", server = mDir / "server.txt";
    ASSERT_EQ(std::system(("(Xvfb -displayfd 3 -screen 0 800x600x24 3>" + display.string() +
                           " >/dev/null 2>&1 & echo $! >" + server.string() + ")")
                              .c_str()),
              0);
    ASSERT_TRUE(Within(20, [&] { return ReadAll(display).find('\n') != std::string::npos; }));
    const std::string game = "env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 DISPLAY=:" +
                             ReadAll(display).substr(0, ReadAll(display).find('\n')) + " " + BinDir() + "/cropfit";
    const pid_t pid = StartAside(Command(game, ""));
    ASSERT_GT(pid, 0) << ReadAll(AsideOut());

    ASSERT_EQ(kill(static_cast<pid_t>(std::atoi(ReadAll(server).c_str())), SIGKILL), 0);
    const std::optional<int> code = AsideEnded();
    if (!code) kill(pid, SIGKILL);
    ASSERT_TRUE(code) << "the game hangs: " << ReadAll(AsideOut());
    EXPECT_EQ(*code, 1);
    EXPECT_NE(ReadAll(AsideOut()).find("The display's connection was lost"), std::string::npos) << ReadAll(AsideOut());
    for (const char* left : {"vault.db-wal", "vault.db-journal", "vault.bk.db-wal", "vault.bk.db-journal"})
        EXPECT_FALSE(fs::exists(mDir / "data" / left)) << left;
    // The folder is free and its store whole: the next start goes on from it.
    RunResult next = Game("--frames 10");
    EXPECT_EQ(next.code, 0) << next.output;
    EXPECT_EQ(next.output.find("error"), std::string::npos) << next.output;
}

// The game's own renderer (screenshots, with or without a display) draws what the graphics card
// draws in the window: no seam across the backdrop, fill-twice cells and black holes alike.
TEST_F(GameCliTest, AScreenshotIsThePictureTheWindowShows) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    fs::create_directories(mDir / "data");
    std::ofstream(mDir / "data/window.txt") << "0 0 768 1364 0\n";  // output pixels = design units
    std::string script = "wait-open MainView 10\nwait-open Sign 10\ntap Sign/Board/BtnOk\nwait 1\n";
    const std::vector<std::string> levels = {"2_10", "3_30", "5_30"};  // plain; fill-twice cells; black holes
    for (const std::string& level : levels) {
        fs::path shot = mDir / level;
        script += "open Level " + level + "\nwait 3\n";
        script += "window-shot " + (shot / "window-1.png").string() + "\nscreenshot " + (shot / "canvas.png").string() +
                  "\nwindow-shot " + (shot / "window-2.png").string() + "\n";
    }
    script += "quit\n";
    RunResult r = Run(WindowedGame("1920x1440x24"), "--script " + Script(script));  // room for the whole design
    ASSERT_EQ(r.code, 0) << r.output;
    for (const std::string& level : levels) {
        fs::path shot = mDir / level;
        ASSERT_EQ(PictureDiff::Of(shot / "window-1.png", shot / "window-2.png").largest, 0) << level << ": not still";
        PictureDiff d = PictureDiff::Of(shot / "canvas.png", shot / "window-1.png");
        EXPECT_LE(d.largest, 16) << level;
        EXPECT_EQ(d.differing, 0) << level;
    }
}

// F11 and Alt+Return switch the real window to the display's size and back to its own; the place
// kept in the data folder says which it ended in, with the window's own size either way.
TEST_F(GameCliTest, F11AndAltReturnSwitchTheWindowToFullscreenAndBack) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    fs::create_directories(mDir / "data");
    fs::permissions(mDir / "data", fs::perms::owner_all);
    std::ofstream(mDir / "data/window.txt") << "100 50 400 711 0\n";
    // The switches the back-end reports, with the window's size after each.
    auto switches = [](const std::string& output) {
        std::vector<std::string> found;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);)
            for (const char* what : {"Fullscreen: ", "Windowed: "})
                if (size_t at = line.find(what); at != std::string::npos) found.push_back(line.substr(at));
        return found;
    };
    using Lines = std::vector<std::string>;

    RunResult r = Windowed("--script " + Script("wait-started 20\nkey F11\nkey Alt+Return\nkey F11\nwait 0.3\nquit\n"));
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(switches(r.output), (Lines{"Fullscreen: 1280 x 1024", "Windowed: 400 x 711", "Fullscreen: 1280 x 1024"}));
    EXPECT_EQ(ReadAll(mDir / "data/window.txt"), "100 50 400 711 1\n");

    // The next start is fullscreen; leaving it gives the window its own size back.
    r = Windowed("--script " + Script("wait-started 20\nkey Alt+Return\nwait 0.3\nquit\n"));
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(switches(r.output), (Lines{"Fullscreen: 1280 x 1024", "Windowed: 400 x 711"}));
    EXPECT_EQ(ReadAll(mDir / "data/window.txt"), "100 50 400 711 0\n");
}

TEST_F(GameCliTest, HelpVersionAndBadOptions) {
    EXPECT_EQ(Game("--help").code, 0);
    RunResult v = Game("--version");
    EXPECT_EQ(v.code, 0);
    EXPECT_NE(v.output.find("cropfit "), std::string::npos);
    EXPECT_EQ(Game("--frames many").code, 2);
}

TEST_F(GameCliTest, ADeepLinkIsTheInstallLinkAndABadReportServerIsRefused) {
    RunResult r = Game("--frames 120 --deep-link 'cropfit://open?adsrc=cli_test'");
    ASSERT_EQ(r.code, 0) << r.output;
    std::ifstream log(mDir / "data/cropfit.log");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("deep link ret adsrc : cli_test"), std::string::npos);
    EXPECT_TRUE(fs::exists(mDir / "data/SocialEvents.jsonl"));

    for (const char* bad : {"ftp://host", "http://host/?x=1", "127.0.0.1:8420"}) {
        RunResult refused = Game(std::string("--frames 1 --report-server '") + bad + "'");
        EXPECT_EQ(refused.code, 2) << bad;
        EXPECT_NE(refused.output.find("an http:// or https:// address without a query"), std::string::npos) << bad;
    }
}

TEST_F(GameCliTest, TheComingBackDemoShowsEveryBoard) {
    std::string cmd = "cd '" + mDir.string() + "' && '" + BinDir() +
                      "/cropfit' --headless --seed 1 --report-server http://127.0.0.1:1 --data-dir data " +
                      "--script '" + SourceDir() + "/scripts/demo/retention.txt' >out.txt 2>&1";
    int status = std::system(cmd.c_str());
    std::ifstream log(mDir / "out.txt");
    std::stringstream out;
    out << log.rdbuf();
    ASSERT_EQ(WEXITSTATUS(status), 0) << out.str();
    EXPECT_EQ(out.str().find("[error]"), std::string::npos) << out.str();
    for (const char* shot : {"r01-sign", "r04-daily", "r06-daily-reward", "r08-daily-notice", "r09-quests",
                             "r10-quest-banner", "r11-rate", "r12-notification"})
        EXPECT_TRUE(fs::exists(mDir / (std::string(shot) + ".png"))) << shot;
    auto top = [&](const char* dump) {
        return nlohmann::json::parse(std::ifstream(mDir / dump))["screens"].back()["name"].get<std::string>();
    };
    EXPECT_EQ(top("r06-daily-reward.json"), "LevelReward");
    EXPECT_EQ(top("r09-quests.json"), "Quest");
    EXPECT_EQ(top("r12-notification.json"), "LocalNotification");
}
