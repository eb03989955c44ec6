/*
 * Runs the built editor as a separate headless process on a script, and judges it by its exit
 * code, its console output and the files it leaves. Run writes the script, waits for the process
 * to end and reads the captured output back. A script that runs through exits with 0, and a bad
 * line exits with 2 and a message that gives its number, counted from 1.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/engine/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

// The built editor, headless, on a script, with its own data folder and working area.
class EditorCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name and process id in the folder name keep tests that run at the same time
        // apart.
        mDir = fs::temp_directory_path() /
               ("cropfit-editor-cli-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                "-" + std::to_string(::getpid()));
        fs::remove_all(mDir);
        fs::create_directories(mDir);
    }
    void TearDown() override { fs::remove_all(mDir); }

    int Run(const std::string& script, std::string& output) {
        std::ofstream(mDir / "script.txt") << script;
        // The error stream is redirected after the output stream, so both end up in out.txt; the
        // other way round, errors would miss the file.
        const std::string cmd = BinDir() + "/cropfit-editor --headless --seed 5 --data-dir " +
                                (mDir / "data").string() + " --work-dir " + (mDir / "work").string() + " --script " +
                                (mDir / "script.txt").string() + " >" + (mDir / "out.txt").string() + " 2>&1";
        const int status = std::system(cmd.c_str());
        std::ifstream in(mDir / "out.txt");
        std::stringstream ss;
        ss << in.rdbuf();
        output = ss.str();
        // std::system returns a wait status, not the exit code: an exit with 2 arrives as 512 on
        // Linux and has to be unpacked.
        return WEXITSTATUS(status);
    }
    fs::path mDir;
};

}  // namespace

TEST_F(EditorCliTest, AScriptTypesIntoFieldsAndExportsABoard) {
    std::string out;
    // The 9 is erased before the 5 is typed, so the exported MaxCol must be 5; 95 would mean that
    // the erase was lost.
    ASSERT_EQ(Run("wait-open LevelEditor 10\n"
                  "tap LevelEditor/MapCfgBtn\n"
                  "tap LevelEditor/MapCfgNode/ColLimit/Max/Input\n"
                  "type 9\n"
                  "key erase\n"
                  "type 5\n"
                  "tap LevelEditor/MapCfgNode/GenMap/GenMapBtn\n"
                  "tap LevelEditor/MapCfgNode/ExportMapBtn\n"
                  "wait 0.5\n"
                  "dump " +
                      (mDir / "dump.json").string() + "\nquit\n",
                  out),
              0)
        << out;
    const fs::path levels = mDir / "work" / "EditorSetting" / "Level";
    ASSERT_TRUE(fs::is_directory(levels)) << out;
    // The export picks the folder name itself, so the test takes the first entry it finds.
    const fs::path board = fs::directory_iterator(levels)->path();
    EXPECT_TRUE(fs::exists(board / "map.json"));
    std::ifstream in(board / "map.json");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // The search is on the raw text, so it also expects no space after the colon.
    EXPECT_NE(text.find(R"("MaxCol":5)"), std::string::npos) << text;
    std::ifstream dump(mDir / "dump.json");
    std::string dumped((std::istreambuf_iterator<char>(dump)), {});
    EXPECT_NE(dumped.find("\"LevelEditor\""), std::string::npos);
}

TEST_F(EditorCliTest, ABadScriptLineStopsItWithTheLineNumber) {
    std::string out;
    EXPECT_EQ(Run("wait-open LevelEditor 10\nkey space\n", out), 2);
    EXPECT_NE(out.find("line 2: bad argument 'space' for 'key'"), std::string::npos) << out;
    // The second run uses the same folder; script.txt and out.txt are truncated when opened, so
    // nothing of the first run is left in them.
    EXPECT_EQ(Run("wait-open LevelEditor 10\ntap LevelEditor/NoSuchBtn\n", out), 2);
    EXPECT_NE(out.find("line 2: tap: no node LevelEditor/NoSuchBtn"), std::string::npos) << out;
}
