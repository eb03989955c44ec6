/*
 * Exercises the typed key-value store on real database files. Each typed setter turns its value
 * into text, each typed getter parses that text again and falls back to the caller's default when
 * it is absent or does not fit. Writes reach both vault.db and vault.bk.db, at once or at commit,
 * and values set without a usable database last for the run. Tests that check persistence close
 * the databases and restart before they read.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Engine.h"
#include "storage/ZRKDefSyncData.h"
#include "storage/ZRKSqliteData.h"
#include "tests/storage/StorageFixture.h"

namespace {

class ZRKDefSyncDataTest : public StorageFixture {
protected:
    ZRKDefSyncData& Store() { return ZRKDefSyncData::shared(); }
};

TEST_F(ZRKDefSyncDataTest, TypedValuesSurviveARestart) {
    Store().setIntDataByKey("PlayerDiamond", -40);
    // This number lies far beyond 2^53, so a detour through double on the way to text or back
    // would change it.
    Store().setLongDataByKey("FirstLogin", 1712345678901234567LL);
    Store().setFloatDataByKey("BGMVolume", 0.6f);
    // The smallest normal float: a text form with a fixed number of decimals would store it as
    // zero.
    Store().setFloatDataByKey("tiny", 1.17549435e-38f);
    Store().setBoolDataByKey("GuideDone", true);
    Store().setStrDataByKey("Name", "Ærø's farm");
    // Close, then restart: the reads below can only be answered from the files, not from values
    // left in memory.
    ZRKSqliteData::shared()->closeAllDB();
    Restart();

    EXPECT_EQ(Store().getIntDataByKey("PlayerDiamond"), -40);
    EXPECT_EQ(Store().getLongDataByKey("FirstLogin"), 1712345678901234567LL);
    EXPECT_EQ(Store().getFloatDataByKey("BGMVolume"), 0.6f);
    EXPECT_EQ(Store().getFloatDataByKey("tiny"), 1.17549435e-38f);
    EXPECT_TRUE(Store().getBoolDataByKey("GuideDone"));
    EXPECT_EQ(Store().getStrDataByKey("Name"), "Ærø's farm");
    EXPECT_EQ(PlainRows("/vault.bk.db").size(), 6u);
}

TEST_F(ZRKDefSyncDataTest, ValuesAreTextWithDefaultsForAbsentKeys) {
    Store().setIntDataByKey("a", 5);
    EXPECT_EQ(Store().getStrDataByKey("a"), "5");
    Store().setFloatDataByKey("v", 0.6f);
    // The text is the short form 0.6, not a longer expansion of the float such as 0.60000002.
    EXPECT_EQ(Store().getStrDataByKey("v"), "0.6");
    Store().setBoolDataByKey("b", false);
    EXPECT_EQ(Store().getStrDataByKey("b"), "0");

    struct Case {
        const char* stored;
        bool expected;
    };
    // A flag is read as a number and the positive ones count as true: 2 and 1 are, 0 and -1 are
    // not.
    for (const Case& c : {Case{"2", true}, Case{"1", true}, Case{"0", false}, Case{"-1", false}}) {
        Store().setStrDataByKey("flag", c.stored);
        EXPECT_EQ(Store().getBoolDataByKey("flag"), c.expected) << c.stored;
    }
    EXPECT_TRUE(Store().getBoolDataByKey("absent", true));
    EXPECT_EQ(Store().getIntDataByKey("absent"), 0);
    EXPECT_EQ(Store().getIntDataByKey("absent", 7), 7);
    EXPECT_EQ(Store().getLongDataByKey("absent", -1), -1);
    EXPECT_EQ(Store().getFloatDataByKey("absent", 0.25f), 0.25f);
    EXPECT_EQ(Store().getStrDataByKey("absent", "def"), "def");
    EXPECT_FALSE(Store().hasDataKey("absent"));
}

TEST_F(ZRKDefSyncDataTest, TextThatIsNotTheAskedNumberGivesTheDefaultAndStaysStored) {
    // Five ways to miss an int: no digits, no text, trailing letters, a number past the 32-bit
    // range and a fraction. None is cut down to a usable part, so 12x does not read as 12.
    for (const char* stored : {"abc", "", "12x", "99999999999", "1.5"}) {
        Store().setStrDataByKey("n", stored);
        mLog.Clear();
        EXPECT_EQ(Store().getIntDataByKey("n", 7), 7) << stored;
        EXPECT_TRUE(mLog.Contains(platform::LogLevel::Error, "Stored value of n is not an int")) << stored;
        // The log is not the store: it names the key and the type, never the value.
        if (*stored) {
            EXPECT_FALSE(mLog.Contains(stored)) << stored;
        }
        EXPECT_EQ(Store().getStrDataByKey("n"), stored);
    }
    // The loop leaves 1.5 under n. The failed int reads did not touch it, and as a float it is
    // valid.
    EXPECT_EQ(Store().getFloatDataByKey("n", 2.f), 1.5f);
    EXPECT_EQ(Store().getLongDataByKey("big", 3), 3);
}

TEST_F(ZRKDefSyncDataTest, ATransactionWritesBothFilesAtCommit) {
    Store().begin();
    for (int i = 0; i < 100; ++i) Store().setIntDataByKey("quest_received" + std::to_string(i), i);
    EXPECT_EQ(Store().getIntDataByKey("quest_received42"), 42);  // memory first
    // RawRows has a connection of its own, and SQLite shows other connections committed rows only.
    EXPECT_TRUE(RawRows("/vault.db").empty());                   // not committed yet
    Store().commit();
    EXPECT_EQ(PlainRows("/vault.db").size(), 100u);
    EXPECT_EQ(PlainRows("/vault.bk.db").size(), 100u);
    EXPECT_FALSE(ZRKSqliteData::shared()->getSqlite()->OnTrans());
}

TEST_F(ZRKDefSyncDataTest, WithoutADatabaseTheRunGoesOnInMemory) {
    // The persistent folder is a file: nothing can be opened there.
    WriteFile(mDataDir.string() + "/not-a-folder", "x");
    // A path below a plain file can be neither opened nor created, so main and backup both fail.
    platform::Engine::Get().SetPersistentDataPath(mDataDir.string() + "/not-a-folder");
    Store().setIntDataByKey("PlayerDiamond", 12);
    EXPECT_EQ(Store().getIntDataByKey("PlayerDiamond"), 12);
    EXPECT_TRUE(mLog.Contains(platform::LogLevel::Error, "Player data has no usable database"));
    // Clearing reports false because no file was cleared, while begin and commit have nothing to
    // act on and must simply return.
    EXPECT_FALSE(Store().clearAllData());
    Store().begin();
    Store().commit();
}

}  // namespace
