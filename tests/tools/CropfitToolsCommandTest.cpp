/*
 * Runs the built command-line program in a shell inside the test's data folder and judges it by
 * exit code, printed text and the files it leaves. The tests build on each other's commands: board
 * makes a map, generate cuts it into rounds, pack gathers boards into numbered levels, and
 * build-catalogue turns a pack into content. Expected exit codes are 0 for done, 1 for work that
 * failed and 2 for bad usage. Paths given to the tool are relative to the data folder unless a
 * test builds them from BinDir or SourceDir.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "tests/support/engine/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

// The command-line front end, run as the makers and the build run it.
class CropfitToolsCommandTest : public EngineFixture {
protected:
    struct Run {
        int code;
        std::string output;
    };
    // The arguments go to the shell as they are, so a caller has to quote whatever the shell would
    // split or expand. Error output is merged into the same text, which lets tests search it for
    // messages.
    Run Tools(const std::string& args) {
        std::string cmd = "cd '" + mDataDir.string() + "' && '" + BinDir() + "/cropfit-tools' " + args + " 2>&1";
        FILE* pipe = popen(cmd.c_str(), "r");
        std::string out;
        // The pipe is read to its end before pclose, so a long output cannot leave the program
        // blocked on a full pipe.
        std::array<char, 512> buf{};
        while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
        int status = pclose(pipe);
        // pclose returns a wait status, not an exit code; a program ended by a signal is reported
        // as -1.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
    }
    // Makes the parent folders as needed. The stream is a temporary that closes at the end of the
    // statement, so the text is on disk before the next command runs.
    void Write(const std::string& name, const std::string& text) {
        fs::create_directories((mDataDir / name).parent_path());
        std::ofstream(mDataDir / name) << text;
    }
    // A missing file reads as an empty string, so a test comparing two reads also needs a check
    // that there was content.
    std::string Read(const std::string& name) {
        std::ifstream in(mDataDir / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Begins with a space so it can be appended straight to a command. Piece weights come as ten
    // numbers and type weights as five.
    static constexpr const char* GEN =
        " --rounds 2 --piece-weights 0,1,1,0,0,0,0,0,0,0 --type-weights 1,2,2,1,1 "
        "--deviation 2 --no-screenshots";
};

TEST_F(CropfitToolsCommandTest, ExitCodesTellDoneFailedAndBadUsage) {
    for (const char* cmd : {"board", "generate", "pack", "build-catalogue", "solve", "rate"}) {
        Run help = Tools(std::string(cmd) + " --help");
        EXPECT_EQ(help.code, 0) << cmd;
        EXPECT_NE(help.output.find("Usage"), std::string::npos) << cmd;
    }
    // A missing column count and a weight list of the wrong length are usage errors. The mask
    // below is a well-formed command with bad contents, so it gives 1 and must leave no board
    // folder behind.
    EXPECT_EQ(Tools("board b --rows 4").code, 2);
    EXPECT_EQ(Tools("generate . --rounds 2 --piece-weights 1,2 --type-weights 1,1,1,1,1").code, 2);
    Write("mask.txt", "oo?\n");
    Run bad = Tools("board b --rows 2 --cols 3 --mask mask.txt");
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.output.find("mask.txt: mask line 1: unknown cell '?'"), std::string::npos) << bad.output;
    EXPECT_FALSE(fs::exists(mDataDir / "b"));
}

TEST_F(CropfitToolsCommandTest, SeededGenerationRepeatsAndWritesTheWorkingArea) {
    Write("mask.txt", ".ooo.\nooooo\nooooo\n.ooo.\n");
    ASSERT_EQ(Tools("board b --rows 4 --cols 5 --mask mask.txt").code, 0);
    EXPECT_TRUE(fs::exists(mDataDir / "b/map.png"));
    ASSERT_EQ(Tools(std::string("generate b --seed 9") + GEN).code, 0);
    std::string first = Read("b/Round/round1.json") + Read("b/Round/round2.json");
    // The second run writes over the first in the same folder, which is why the earlier text was
    // read into memory beforehand.
    ASSERT_EQ(Tools(std::string("generate b --seed 9") + GEN).code, 0);
    EXPECT_EQ(Read("b/Round/round1.json") + Read("b/Round/round2.json"), first);
    EXPECT_FALSE(fs::exists(mDataDir / "b/Round/round3.json"));
    // Also shows that the files compared above held rounds and were not both missing.
    EXPECT_NE(first.find(R"({"RoundCfg":[{"PiecesType":0,"PiecePos":")"), std::string::npos);
}

// Every file under `dir`, by path relative to it, with its bytes.
std::map<std::string, std::string> Files(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) {
            // Read in binary so that images compare byte for byte along with the JSON.
            std::ifstream in(e.path(), std::ios::binary);
            files[fs::relative(e.path(), dir).string()] = std::string(std::istreambuf_iterator<char>(in), {});
        }
    return files;
}

TEST_F(CropfitToolsCommandTest, WorkersWriteTheSameFilesAsOneAndReportTheFirstFailedBoard) {
    Write("mask.txt", ".ooo.\nooooo\nooooo\n.ooo.\n");
    std::string boards;
    for (int i = 0; i < 5; ++i) {
        const std::string name = "b" + std::to_string(i);
        ASSERT_EQ(Tools("board " + name + " --rows 4 --cols 5 --mask mask.txt --no-screenshot").code, 0);
        boards += " " + name;
    }
    // Screenshots stay on here, unlike in GEN, so the comparison between worker counts covers the
    // drawn images too.
    const std::string gen =
        " --seed 5 --rounds 2 --piece-weights 0,1,1,0,0,0,0,0,0,0 --type-weights 1,2,2,1,1 "
        "--deviation 2 --fill2 1 --interference 1";
    ASSERT_EQ(Tools("generate" + boards + gen + " --jobs 1").code, 0);
    const auto serial = Files(mDataDir);
    EXPECT_TRUE(serial.count("b4/Round/round2.png"));
    // Three workers have to share five boards, while five get one each; both must reproduce the
    // files of the single worker.
    for (const char* jobs : {"3", "5"}) {
        Run run = Tools("generate" + boards + gen + " --jobs " + jobs);
        ASSERT_EQ(run.code, 0) << run.output;
        EXPECT_EQ(Files(mDataDir), serial) << jobs << " workers";
    }

    // Two boards are broken at once. The error expected is that of b1, the earlier on the command
    // line, whichever worker fails first.
    Write("b1/map.json", "{not json");
    Write("b3/map.json", R"({"MapCfg":[],"FrameRootCfg":{"MaxRow":1,"MaxCol":1}})");  // nothing to cut
    Run run = Tools("generate" + boards + gen + " --jobs 3");
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.output.find("b1/map.json: not a JSON object"), std::string::npos) << run.output;
    // All five boards came from the same mask and options, so the map of b0 can repair b1. That
    // leaves b3 as the first failure.
    Write("b1/map.json", Files(mDataDir)["b0/map.json"]);
    run = Tools("generate" + boards + gen + " --jobs 3");
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.output.find("b3"), std::string::npos) << run.output;
}

TEST_F(CropfitToolsCommandTest, MalformedBoardFilesFailByNameAndLeaveRoundsAlone) {
    Write("b/map.json",
          R"({"MapCfg":[{"Id":"0_0","Type":1,"Position":"0,0,0"}],"FrameRootCfg":[{"MaxRow":1,"MaxCol":1}]})");
    // A marker text in place of a real round: if a failed run touched the folder's round, the text
    // would change.
    Write("b/Round/round1.json", "kept");
    struct Case {
        const char* map;
        const char* message;
    };
    // Each case breaks a later stage of reading: the JSON itself, the type of a frame field, the
    // separator in a position, and the range of a cell's type.
    const Case cases[] = {
        {"{not json", "b/map.json: not a JSON object"},
        {R"({"MapCfg":[],"FrameRootCfg":{"MaxRow":"4"}})", "b/map.json: \"FrameRootCfg\" needs integer"},
        {R"({"MapCfg":[{"Id":"0_0","Type":1,"Position":"0;0"}],"FrameRootCfg":{"MaxRow":1,"MaxCol":1}})",
         "b/map.json: MapCfg row 0: malformed vector"},
        {R"({"MapCfg":[{"Id":"0_0","Type":4,"Position":"0,0"}],"FrameRootCfg":{"MaxRow":1,"MaxCol":1}})",
         "normal (1) or fixed (2)"},
    };
    for (const Case& c : cases) {
        Write("b/map.json", c.map);
        Run run = Tools(std::string("generate b --seed 1") + GEN);
        EXPECT_EQ(run.code, 1) << c.map;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // Checked after each case, since the loop reuses one board folder: the old round must
        // survive and no partial folder may remain.
        EXPECT_EQ(Read("b/Round/round1.json"), "kept");
        EXPECT_FALSE(fs::exists(mDataDir / "b/Round.part"));
    }
}

TEST_F(CropfitToolsCommandTest, PackAndCatalogueFromBoards) {
    Write("mask.txt", "ooo\nooo\nooo\n");
    ASSERT_EQ(Tools("board src/1/a --rows 3 --cols 3 --mask mask.txt --no-screenshot").code, 0);
    ASSERT_EQ(Tools(std::string("generate src/1/a --seed 3") + GEN).code, 0);
    ASSERT_EQ(Tools("board src/2/a --rows 3 --cols 3 --mask mask.txt --no-screenshot").code, 0);
    ASSERT_EQ(Tools("generate src/2/a --seed 4 --rounds 3 --piece-weights 0,1,1,0,0,0,0,0,0,0 "
                    "--type-weights 1,2,2,1,1 --deviation 2 --no-screenshots")
                  .code,
              0);
    // Folder 1 holds two rounds and folder 2 three, so the pack has levels 1_1 and 1_2, then 2_1
    // to 2_3.
    ASSERT_EQ(Tools("pack src pack --seed 1").code, 0);
    EXPECT_TRUE(fs::exists(mDataDir / "pack/2/2_3_map.json"));
    EXPECT_EQ(Tools("pack src pack").code, 1);  // never over an earlier pack
    Write("chapters.json",
          R"({"ChapterCfg":[{"ChapterId":1,"Crops":[1,2,3,4,5]},{"ChapterId":2,"Crops":[1,2,3,4,5]}]})");
    Run odd = Tools("build-catalogue pack chapters.json content");
    EXPECT_EQ(odd.code, 1);  // 2 + 3 levels is not 1 + 3n
    EXPECT_NE(odd.output.find("1 + 3n"), std::string::npos) << odd.output;
    EXPECT_FALSE(fs::exists(mDataDir / "content/LevelConfig.json"));
    // Taking out 1_2 with its map leaves 1 + 3 = 4 levels, which is 1 + 3n with n = 1, so the same
    // command now succeeds.
    fs::remove(mDataDir / "pack/1/1_2.json");
    fs::remove(mDataDir / "pack/1/1_2_map.json");
    Run ok = Tools("build-catalogue pack chapters.json content");
    ASSERT_EQ(ok.code, 0) << ok.output;
    EXPECT_TRUE(fs::exists(mDataDir / "content/2_3.json"));
    EXPECT_NE(Read("content/LevelConfig.json").find("\"LevelId\": \"2_3\""), std::string::npos);
}

TEST_F(CropfitToolsCommandTest, SolveCountsEachFileAndFailsOnTheOnesThatDoNotRead) {
    const std::string content = SourceDir() + "/content/";
    // Readable and unreadable files are mixed in one call: the good ones must still be counted
    // although the exit code is 1. The map's name is formed by adding "_map" to the level's, so
    // passing a map file makes the tool look for "1_1_map_map.json".
    Run run = Tools("solve " + content + "1_1.json " + BinDir() + "/Settings/Data/1_1.bytes missing.json " + content +
                    "1_1_map.json --cap 5");
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.output.find(content + "1_1.json: 1 solution(s)\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Data/1_1.bytes: 1 solution(s)\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("AA"), std::string::npos) << run.output;  // the solution drawn
    EXPECT_NE(run.output.find("missing.json: cannot be read"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("1_1_map_map.json: cannot be read"), std::string::npos) << run.output;
}

TEST_F(CropfitToolsCommandTest, UniqueGenerationKeepsRoundsWithOneSolution) {
    Write("mask.txt", ".ooo.\nooooo\nooooo\n.ooo.\n");
    ASSERT_EQ(Tools("board b --rows 4 --cols 5 --mask mask.txt --no-screenshot").code, 0);
    ASSERT_EQ(Tools(std::string("generate b --seed 3 --spare 20") + GEN).code, 0);
    // Shows that this seed yields a round with two solutions when uniqueness is not asked for, so
    // the --unique run below has something to turn down. If the generator's draws change, another
    // seed may be needed.
    EXPECT_NE(Tools("solve b/Round/round1.json").output.find(": 2 solution(s)"), std::string::npos);
    ASSERT_EQ(Tools(std::string("generate b --seed 3 --unique --spare 20") + GEN).code, 0);
    Run solved = Tools("solve b/Round/round1.json b/Round/round2.json");
    EXPECT_EQ(solved.code, 0) << solved.output;
    EXPECT_NE(solved.output.find("round1.json: 1 solution(s)"), std::string::npos) << solved.output;
    EXPECT_NE(solved.output.find("round2.json: 1 solution(s)"), std::string::npos) << solved.output;
    EXPECT_FALSE(fs::exists(mDataDir / "b/Round/round3.json"));
}

TEST_F(CropfitToolsCommandTest, TheWindowLibraryIsLoadedOnlyToDraw) {
    // The dynamic loader names every library it maps.
    setenv("LD_DEBUG", "files", 1);
    Run plain = Tools("board b --rows 2 --cols 2 --cells 0_0,0_1 --no-screenshot");
    Run plot = Tools("rate " + BinDir() + "/Settings/Data --plot plot.png");
    // Cleared before the first assertion, because a failing ASSERT leaves the test at once and
    // later commands would inherit the setting.
    unsetenv("LD_DEBUG");
    ASSERT_EQ(plain.code, 0) << plain.output;
    EXPECT_EQ(plain.output.find("libSDL2"), std::string::npos);
    EXPECT_EQ(plain.output.find("libcropfit_window"), std::string::npos);
    ASSERT_EQ(plot.code, 0);
    EXPECT_NE(plot.output.find("libcropfit_window"), std::string::npos);
}

TEST_F(CropfitToolsCommandTest, RateTabulatesTheShippedCatalogueAndDrawsIt) {
    Run table = Tools("rate " + BinDir() + "/Settings/Data --jobs 2 --plot plot.png");
    ASSERT_EQ(table.code, 0) << table.output;
    // The first level has to follow the heading directly, which pins the order of the rows as well
    // as the columns.
    EXPECT_NE(table.output.find("level    cells pieces solutions rating\n1_1"), std::string::npos) << table.output;
    EXPECT_NE(table.output.find("chapter 6: 30 levels, mean rating"), std::string::npos) << table.output;
    // A lower bound on the size rules out an empty or nearly empty image without comparing pixels.
    EXPECT_GT(fs::file_size(mDataDir / "plot.png"), 10000u);
    Run csv = Tools("rate " + SourceDir() + "/content --csv");
    ASSERT_EQ(csv.code, 0);
    EXPECT_EQ(std::count(csv.output.begin(), csv.output.end(), '\n'), 152);
    // A folder that does not exist counts as bad usage here, not as failed work.
    EXPECT_EQ(Tools("rate missing").code, 2);
}

}  // namespace
