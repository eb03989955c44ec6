#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "tests/support/engine/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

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

    RunResult Game(const std::string& args) {
        std::string out = (mDir / "out.txt").string();
        std::string cmd =
            BinDir() + "/cropfit --headless --data-dir " + (mDir / "data").string() + " " + args + " >" + out + " 2>&1";
        int status = std::system(cmd.c_str());
        std::ifstream in(out);
        std::stringstream ss;
        ss << in.rdbuf();
        return RunResult{WEXITSTATUS(status), ss.str()};
    }
    std::string Script(const std::string& text) {
        std::string path = (mDir / "script.txt").string();
        std::ofstream(path) << text;
        return path;
    }
    fs::path mDir;
};

}  // namespace

TEST_F(GameCliTest, HeadlessFramesCreateTheStoreAndExitCleanly) {
    RunResult r = Game("--frames 120");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(fs::exists(mDir / "data/vault.db"));
    EXPECT_TRUE(fs::exists(mDir / "data/vault.bk.db"));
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
    EXPECT_EQ(shot.code, 0) << shot.output;
    EXPECT_NE(shot.output.find("libcropfit_window"), std::string::npos);
    EXPECT_TRUE(fs::exists(mDir / "shot.png"));
}

TEST_F(GameCliTest, ScriptTakesScreenshotsAndDumpsTheMainView) {
    std::string shot = (mDir / "main.png").string();
    std::string dump = (mDir / "dump.json").string();
    RunResult r =
        Game("--script " + Script("wait-open MainView 5\nwait 1\nscreenshot " + shot + "\ndump " + dump + "\nquit\n"));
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

// The end-of-level show draws random pauses, so only a seeded run can be compared frame for frame.
TEST_F(GameCliTest, ASeededScriptReplaysExactly) {
    std::vector<std::string> shots;
    for (int run = 0; run < 2; ++run) {
        fs::remove_all(mDir / "data");
        fs::path shot = mDir / ("shot" + std::to_string(run) + ".png");
        RunResult r = Game("--seed 3 --script " + Script("wait-open MainView 5\nopen Level 2_1\nwait-open Level 5\n"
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
    };
    for (const Case& c : cases) {
        RunResult r = Game("--script " + Script(c.script));
        EXPECT_EQ(r.code, 2) << c.script;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
}

TEST_F(GameCliTest, HelpVersionAndBadOptions) {
    EXPECT_EQ(Game("--help").code, 0);
    RunResult v = Game("--version");
    EXPECT_EQ(v.code, 0);
    EXPECT_NE(v.output.find("cropfit "), std::string::npos);
    EXPECT_EQ(Game("--frames many").code, 2);
}
