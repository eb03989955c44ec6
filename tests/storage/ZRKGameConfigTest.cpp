/*
 * Loads enciphered JSON documents from a settings folder made for each test and checks what the
 * config classes answer. Ship places a document where the game's own data lies, Override places an
 * A/B test copy in the persistent folder, and the configs under test find them by name. A document
 * passes through length check, deciphering, JSON parsing and a check of its root. Failure at any
 * of these steps is logged and leaves a config that answers with defaults.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "storage/GameConfigHelper.h"
#include "storage/ZRKGameConfig.h"
#include "storage/ZrkLevelConfig.h"
#include "tests/storage/ReferenceDes.h"
#include "tests/storage/StorageFixture.h"

namespace {

// Row 0 has a cell of each JSON kind and row 1 has only i, which tells a wrong row from a wrong
// column. 5000000000 is a whole number too large for an int, and NotRows is a table name without
// an array behind it.
const char* DOCUMENT = R"({
  "T": [ {"i": 5, "s": "5", "f": 2.5, "big": 5000000000, "neg": -3, "b": true, "o": {}, "n": null},
         {"i": 7} ],
  "Empty": [],
  "NotRows": 3
})";

// Documents written into a settings folder of the test's own.
class ZRKGameConfigTest : public StorageFixture {
protected:
    void SetUp() override {
        StorageFixture::SetUp();
        mSettingsDir = mDataDir.string() + "/Settings";
        // WriteFile creates no folders, so both targets have to exist before Ship or Override is
        // called.
        std::filesystem::create_directories(mSettingsDir + "/Data");
        std::filesystem::create_directories(mDataDir.string() + "/ABTest");
        // Restart hands mSettingsDir to the new engine; without it the engine would keep the path
        // it got before the change above.
        Restart();
    }

    static std::string Encipher(const std::string& json) {
        // The byte overload gives raw cipher blocks, which is what documents hold; the text
        // overload would give Base64, as in the database.
        auto bytes = ZRKDes::DesEncrypt(ZRKDes::Bytes(json.begin(), json.end()));
        return std::string(bytes.begin(), bytes.end());
    }
    void Ship(const std::string& name, const std::string& bytes) {
        WriteFile(mSettingsDir + "/Data/" + name + ".bytes", bytes);
    }
    void Override(const std::string& name, const std::string& bytes) {
        WriteFile(mDataDir.string() + "/ABTest/" + name + ".bytes", bytes);
    }

    ZRKGameConfig Loaded() {
        Ship("Doc", Encipher(DOCUMENT));
        ZRKGameConfig config;
        EXPECT_TRUE(config.init("Data/Doc.bytes"));
        return config;
    }
};

TEST_F(ZRKGameConfigTest, TypedAccessorsTakeOnlyTheirKindsOfCell) {
    const ZRKGameConfig config = Loaded();
    EXPECT_EQ(config.getIntValue("T", "i", 0, -1), 5);
    EXPECT_EQ(config.getIntValue("T", "i", 1, -1), 7);
    EXPECT_EQ(config.getIntValue("T", "i"), 5);
    // With three arguments the last one is the default and the row is 0; with four, the row comes
    // before the default. Read as a row, -1 would not find -3 here.
    EXPECT_EQ(config.getIntValue("T", "neg", -1), -3);
    // An int cell must be a whole JSON number that fits: the text 5, the fraction 2.5 and
    // 5000000000 all give the default.
    for (const char* column : {"s", "f", "big", "b", "o", "n", "missing"})
        EXPECT_EQ(config.getIntValue("T", column, -1), -1) << column;

    EXPECT_EQ(config.getFloatValue("T", "f", 0, -1.f), 2.5f);
    EXPECT_EQ(config.getFloatValue("T", "i", -1.f), 5.f);
    // A float read is wider than an int read: it takes whole numbers too, even those past the int
    // range.
    EXPECT_EQ(config.getFloatValue("T", "big", -1.f), 5e9f);
    for (const char* column : {"s", "b", "o", "missing"}) EXPECT_EQ(config.getFloatValue("T", column, -1.f), -1.f);

    EXPECT_EQ(config.getStrValue("T", "s"), "5");
    // Numbers are written out as text, but a bool, an object or a null is not, and gives the
    // default.
    EXPECT_EQ(config.getStrValue("T", "i"), "5");
    EXPECT_EQ(config.getStrValue("T", "f"), "2.5");
    EXPECT_EQ(config.getStrValue("T", "big"), "5000000000");
    EXPECT_EQ(config.getStrValue("T", "i", 1), "7");
    for (const char* column : {"b", "o", "n", "missing"}) EXPECT_EQ(config.getStrValue("T", column, "def"), "def");
}

TEST_F(ZRKGameConfigTest, TablesAndRowsOutsideTheDocumentAreNothing) {
    const ZRKGameConfig config = Loaded();
    EXPECT_EQ(config.getListSize("T"), 2);
    EXPECT_EQ(config.getListSize("Empty"), 0);
    // -1 means there is no such array, while 0 means the array is there and has no rows.
    EXPECT_EQ(config.getListSize("Absent"), -1);
    EXPECT_EQ(config.getListSize("NotRows"), -1);
    EXPECT_NE(config.getCfgValue("T", "i", 1), nullptr);
    EXPECT_EQ(config.getCfgValue("T", "i", 2), nullptr);
    // A negative row is out of range like one past the end; it does not count from the back.
    EXPECT_EQ(config.getCfgValue("T", "i", -1), nullptr);
    EXPECT_EQ(config.getCfgValue("Empty", "i"), nullptr);
    EXPECT_EQ(config.getIntValue("T", "i", 2, 9), 9);
}

TEST_F(ZRKGameConfigTest, BadDocumentsAreLoggedAndGiveDefaults) {
    const ReferenceDes otherKey("12345678");
    // This text is 15 bytes long and enciphers to 16. Cutting one byte therefore breaks the block
    // length, while the plain text plus a space is 16 bytes, passes the length check and fails
    // only at deciphering.
    const std::string json = R"({"T":[{"i":1}]})";
    const auto wrongKey = otherKey.CbcEncrypt(ZRKDes::Bytes(json.begin(), json.end()), "12345678");
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    };
    // The cases go through the loading steps in order. The JSON ones decipher well and fail later:
    // bytes that are not UTF-8, a root that is an array, and 1e400, which no double can hold.
    const Case cases[] = {
        {"cut", Encipher(json).substr(0, 15), "is not a whole number of cipher blocks (15 bytes)"},
        {"empty", "", "is not a whole number of cipher blocks (0 bytes)"},
        {"plain", json + " ", "does not decipher with the document key"},
        {"wrongkey", std::string(wrongKey.begin(), wrongKey.end()), "does not decipher with the document key"},
        {"text", Encipher("hello"), "Config document is not valid JSON"},
        {"badutf8", Encipher("{\"T\":[{\"s\":\"\xff\xfe\"}]}"), "Config document is not valid JSON"},
        {"array", Encipher("[1, 2]"), "Config document is not a JSON object of tables"},
        {"range", Encipher(R"({"T":[{"i":1e400}]})"), "Config document is not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases expect the same message, so an entry left from an earlier one would hide a
        // case that logs nothing.
        mLog.Clear();
        Ship(c.name, c.bytes);
        ZRKGameConfig config;
        EXPECT_FALSE(config.init(std::string("Data/") + c.name + ".bytes"));
        EXPECT_TRUE(mLog.Contains(platform::LogLevel::Error, c.message));
        EXPECT_EQ(config.getListSize("T"), -1);
        EXPECT_EQ(config.getIntValue("T", "i", 4), 4);
    }
    ZRKGameConfig missing;
    EXPECT_FALSE(missing.init("Data/Missing.bytes"));
    EXPECT_TRUE(
        mLog.Contains(platform::LogLevel::Error, "Load config file " + mSettingsDir + "/Data/Missing.bytes failed"));
}

TEST_F(ZRKGameConfigTest, AnABTestCopyReplacesALevelDocumentOnlyWhenItLoads) {
    Ship("1_1", Encipher(R"({"Round":[{"Id":1}]})"));
    // Each check builds a new ZrkLevelConfig, so it sees the files as they are at that moment.
    EXPECT_EQ(ZrkLevelConfig("1_1").getIntValue("Round", "Id"), 1);

    Override("1_1", Encipher(R"({"Round":[{"Id":2}]})"));
    EXPECT_EQ(ZrkLevelConfig("1_1").getIntValue("Round", "Id"), 2);

    // One copy fails at deciphering, the other only at parsing. Both must fall back to the shipped
    // document with Id 1 and leave a warning.
    for (const std::string& broken : {std::string("broken"), Encipher(R"({"Round":[{"Id":1e400}]})")}) {
        mLog.Clear();
        Override("1_1", broken);
        EXPECT_EQ(ZrkLevelConfig("1_1").getIntValue("Round", "Id"), 1);
        EXPECT_TRUE(mLog.Contains(platform::LogLevel::Warning, "A/B test document 1_1 did not load"));
    }

    // With neither a shipped document nor a copy, the object is still usable and simply has no
    // tables.
    EXPECT_EQ(ZrkLevelConfig("9_9").getListSize("Round"), -1);
}

TEST_F(ZRKGameConfigTest, LevelNamesCannotLeaveTheDataFolder) {
    // This is a valid document one level above Data, so joining ../escape to the path unchecked
    // would find it and give a size of 1, not -1.
    WriteFile(mSettingsDir + "/escape.bytes", Encipher(R"({"Round":[{"Id":3}]})"));
    for (const char* name : {"../escape", "/etc/passwd", "a/b", ""}) {
        EXPECT_EQ(ZrkLevelConfig(name).getListSize("Round"), -1) << name;
        EXPECT_TRUE(mLog.Contains(platform::LogLevel::Error, "is not a plain file name"));
    }
}

TEST_F(ZRKGameConfigTest, GameConfigIsRetriedUntilItLoadsThenKept) {
    EXPECT_EQ(GameConfigHelper::Inst().getIntValue("ExtraCfg", "HintDiamond", 5), 5);
    EXPECT_FALSE(GameConfigHelper::Inst().isLoaded());
    // Both calls above tried to load the document, so there are two failures: a failed load is not
    // remembered.
    EXPECT_EQ(mLog.Count("GameConfigIOS.bytes failed"), 2u);

    Ship("GameConfigIOS", Encipher(R"({"ExtraCfg":[{"HintDiamond":8}]})"));
    EXPECT_EQ(GameConfigHelper::Inst().getIntValue("ExtraCfg", "HintDiamond", 5), 8);
    Ship("GameConfigIOS", Encipher(R"({"ExtraCfg":[{"HintDiamond":9}]})"));
    // Once loaded, the document is not read again in this run: the value stays 8 although the file
    // now says 9.
    EXPECT_EQ(GameConfigHelper::Inst().getIntValue("ExtraCfg", "HintDiamond", 5), 8);
}

}  // namespace
