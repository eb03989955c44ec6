/*
 * Runs the built cropfit-tools program as a separate process and checks its exit codes, its two
 * output streams and the files it leaves. Each run goes through a shell command whose output lands
 * in the test's own folder, from where it is read back into a result. Expected cipher bytes and
 * the player store come from the storage classes linked into the test, so the tool is held against
 * the game's code and not against itself. Store tests must shut the in-process store before the
 * tool opens the same files.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/Engine.h"
#include "platform/Singleton.h"
#include "storage/ZRKDefSyncData.h"
#include "storage/ZRKDes.h"
#include "storage/ZRKSqliteData.h"
#include "tests/support/engine/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// What one run left behind; the code is -1 when the process did not exit normally, for instance
// when a signal ended it.
struct ToolRun {
    int code;
    std::string out, err;
};

// Runs the built cropfit-tools in the test's folder.
class CropfitToolsTest : public EngineFixture {
protected:
    std::string Path(const std::string& name) const { return (mDataDir / name).string(); }

    // Single quotes keep the shell from interpreting spaces or symbols. A quote inside the
    // argument closes the string, adds an escaped quote and reopens it, so it's becomes 'it'\''s'.
    static std::string Quote(const std::string& arg) {
        std::string quoted = "'";
        for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return quoted + "'";
    }

    // Each call overwrites stdout.txt and stderr.txt, so a result holds the text of its own run
    // even after later calls.
    ToolRun Tools(const std::vector<std::string>& args) const {
        std::string command = Quote(BinDir() + "/cropfit-tools");
        for (const std::string& arg : args) command += " " + Quote(arg);
        command += " >" + Quote(Path("stdout.txt")) + " 2>" + Quote(Path("stderr.txt"));
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(Path("stdout.txt")), Read(Path("stderr.txt"))};
    }

    // A file that cannot be opened reads as an empty string, so an expected text must be non-empty
    // to prove that the file exists.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // a tool run looks for them.
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    static std::string Encipher(const std::string& text) {
        auto bytes = ZRKDes::DesEncrypt(ZRKDes::Bytes(text.begin(), text.end()));
        return std::string(bytes.begin(), bytes.end());
    }
    // Nothing but the inputs and the captured output in the folder.
    void ExpectOnly(std::initializer_list<std::string> names) const {
        // Needs at least one earlier tool run, because the two capture files are expected as well.
        // Any leftover, such as a partial output, makes the sets differ.
        std::set<std::string> expected(names), found;
        expected.insert({"stdout.txt", "stderr.txt"});
        for (const auto& entry : fs::directory_iterator(mDataDir)) found.insert(entry.path().filename().string());
        EXPECT_EQ(found, expected);
    }
};

// The uneven spacing, the final newline and the non-ASCII name would show any reformatting or
// re-encoding, since the tests compare whole strings.
const std::string DOC = "{\n  \"ExtraCfg\": [ { \"HintDiamond\": 5, \"Name\": \"草莓\" } ]\n}\n";

TEST_F(CropfitToolsTest, EncodeThenDecodeGivesBackTheVeryFile) {
    Write("doc.json", DOC);
    ToolRun encode = Tools({"encode", Path("doc.json"), Path("doc.bytes")});
    ASSERT_EQ(encode.code, 0) << encode.err;
    EXPECT_EQ(Read(Path("doc.bytes")), Encipher(DOC));

    // Without an output path, decode prints the document to standard output.
    ToolRun toStdout = Tools({"decode", Path("doc.bytes")});
    EXPECT_EQ(toStdout.code, 0);
    EXPECT_EQ(toStdout.out, DOC);
    EXPECT_EQ(Tools({"decode", Path("doc.bytes"), Path("back.json")}).code, 0);
    EXPECT_EQ(Read(Path("back.json")), DOC);
}

TEST_F(CropfitToolsTest, EveryShippedDocumentDecodesToItsSource) {
    // Counted so that a content folder without JSON files fails the test instead of passing with
    // nothing compared.
    int documents = 0;
    for (const auto& entry : fs::directory_iterator(SourceDir() + "/content")) {
        if (entry.path().extension() != ".json") continue;
        const std::string shipped = BinDir() + "/Settings/Data/" + entry.path().stem().string() + ".bytes";
        ToolRun decode = Tools({"decode", shipped});
        EXPECT_EQ(decode.code, 0) << shipped << ": " << decode.err;
        EXPECT_EQ(decode.out, Read(entry.path().string())) << shipped;
        ++documents;
    }
    EXPECT_GE(documents, 1);
}

TEST_F(CropfitToolsTest, BadInputFailsClearlyAndWritesNothing) {
    Write("text.json", "hello, not json");
    Write("array.json", "[1, 2]");
    // 13 is not a multiple of the 8-byte DES block, so the length check is what rejects this file.
    Write("cut.bytes", Encipher(DOC).substr(0, 13));
    // 16 bytes make two whole blocks, which gets past the length check and leaves the failure to
    // deciphering.
    Write("plain.bytes", std::string(16, 'x'));
    // Properly enciphered, so it reaches the last check, the one for JSON.
    Write("notjson.bytes", Encipher("hello"));
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"encode", Path("text.json"), Path("out")}, "text.json is not JSON"},
        {{"encode", Path("array.json"), Path("out")}, "array.json is not a JSON object of tables"},
        {{"encode", Path("absent.json"), Path("out")}, "cannot read " + Path("absent.json")},
        {{"decode", Path("cut.bytes"), Path("out")}, "cut.bytes is not a whole number of cipher blocks (13 bytes)"},
        {{"decode", Path("plain.bytes"), Path("out")}, "plain.bytes does not decipher with the document key"},
        {{"decode", Path("notjson.bytes"), Path("out")}, "notjson.bytes does not decipher to JSON"},
        {{"decode", Path("notjson.bytes")}, "notjson.bytes does not decipher to JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ToolRun run = Tools(c.args);
        EXPECT_EQ(run.code, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    ExpectOnly({"text.json", "array.json", "cut.bytes", "plain.bytes", "notjson.bytes"});

    // A failed run leaves an earlier output as it was.
    Write("out", "earlier");
    // The input is refused before the output is replaced.
    EXPECT_EQ(Tools({"encode", Path("text.json"), Path("out")}).code, 1);
    EXPECT_EQ(Read(Path("out")), "earlier");
}

TEST_F(CropfitToolsTest, UsageErrorsExitWithTwoAndHelpWithZero) {
    // Wrong usage gives 2, apart from the 1 of a well-formed command that fails. The cases cover a
    // missing or unknown command, too few or too many arguments, and save without its action, key
    // or data folder.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{},
                                               {"frobnicate"},
                                               {"encode", "only-one"},
                                               {"save"},
                                               {"save", "get", "--data-dir", "."},
                                               {"save", "list"},
                                               {"decode", "a", "b", "c"}}) {
        EXPECT_EQ(Tools(args).code, 2) << ::testing::PrintToString(args);
    }
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--help"}, {"encode", "--help"}, {"decode", "--help"}, {"save", "--help"}, {"save", "set", "--help"}}) {
        ToolRun run = Tools(args);
        EXPECT_EQ(run.code, 0);
        // Help is looked for on standard output, not on the error stream.
        EXPECT_NE(run.out.find("Usage:"), std::string::npos) << run.out;
    }
}

TEST_F(CropfitToolsTest, SaveEditsBothFilesOfTheStoreTheGameWrote) {
    ZRKDefSyncData::shared().setIntDataByKey("PlayerDiamond", 40);
    ZRKDefSyncData::shared().setStrDataByKey("Name", "it's mine");
    platform::SingletonRegistry::ResetAll();  // the game quits
    const std::string dir = mDataDir.string();

    ToolRun list = Tools({"save", "list", "--data-dir", dir});
    EXPECT_EQ(list.code, 0) << list.err;
    // Name comes first although it was stored second: the listing is in key order, with a tab
    // between key and value.
    EXPECT_EQ(list.out, "Name\tit's mine\nPlayerDiamond\t40\n");
    EXPECT_EQ(Tools({"save", "get", "PlayerDiamond", "--data-dir", dir}).out, "40\n");
    EXPECT_EQ(Tools({"save", "set", "PlayerDiamond", "99", "--data-dir", dir}).code, 0);
    EXPECT_EQ(Tools({"save", "delete", "Name", "--data-dir", dir}).code, 0);

    ToolRun missing = Tools({"save", "get", "Name", "--data-dir", dir});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("no key \"Name\" in the player store"), std::string::npos);
    // Deleting a key that is already gone is reported as a failure, not passed over.
    EXPECT_EQ(Tools({"save", "delete", "Name", "--data-dir", dir}).code, 1);

    // Both files carry the edit: the game reads it even from the backup alone.
    fs::remove(mDataDir / "vault.db");
    // Comes after the reset and before the next use of the store, so that the store opens afresh
    // on this folder.
    platform::Engine::Get().SetPersistentDataPath(dir);
    EXPECT_EQ(ZRKDefSyncData::shared().getIntDataByKey("PlayerDiamond"), 99);
    EXPECT_FALSE(ZRKDefSyncData::shared().hasDataKey("Name"));
}

TEST_F(CropfitToolsTest, SaveRefusesFoldersWithoutAStore) {
    fs::create_directories(mDataDir / "empty");
    ToolRun run = Tools({"save", "list", "--data-dir", Path("empty")});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("no player store in"), std::string::npos);
    // A refused command must not create a new store as a side effect. The captured output goes to
    // the parent folder, so it does not disturb this check.
    EXPECT_TRUE(fs::is_empty(mDataDir / "empty"));
    EXPECT_EQ(Tools({"save", "set", "a", "b", "--data-dir", Path("absent")}).code, 1);
    EXPECT_FALSE(fs::exists(mDataDir / "absent"));
}

}  // namespace
