/*
 * Puts the paired database files through first start, damage, loss and drift, and checks that the
 * store brings them back into agreement. Opening happens on the first call to shared() in a run;
 * that is where files are checked, rebuilt from each other and reconciled row by row. Most tests
 * therefore play and quit, change the files from outside, then touch the store and compare both
 * files with the expected rows. Damage done after that first call is met by the running store
 * instead, which skips the bad rows.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "storage/ZRKDefSyncData.h"
#include "storage/ZRKSqliteData.h"
#include "tests/storage/StorageFixture.h"

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

class ZRKSqliteDataTest : public StorageFixture {
protected:
    // The first call in a run opens and repairs the files, so a bare Data() is enough to trigger
    // that work. Use it only where a store must exist; tests that expect none call shared()
    // themselves.
    ZRKSqliteData& Data() {
        ZRKSqliteData* data = ZRKSqliteData::shared();
        EXPECT_NE(data, nullptr);
        return *data;
    }

    // A played install: a few keys in both files, then the game quits.
    void PlayAndQuit() {
        for (const auto& [key, value] : PLAYED) ASSERT_TRUE(Data().setValueByKey(key, value));
        // Closing before the restart lets go of the files, so a test can then replace or edit them
        // with no connection of the store in the way.
        Data().closeAllDB();
        Restart();
        // Clears the messages of this first run, so later checks see only what the next start
        // logs.
        mLog.Clear();
    }

    void ExpectPlayedKeys() {
        // The store is read first because that access performs the repair; the direct reads of the
        // files below then show its result.
        for (const auto& [key, value] : PLAYED) EXPECT_EQ(Data().getValueByKey(key, "absent"), value) << key;
        EXPECT_EQ(PlainRows("/vault.db"), PLAYED);
        EXPECT_EQ(PlainRows("/vault.bk.db"), PLAYED);
    }

    // Listed in plain key order, which is how PlainRows sorts, because whole vectors are compared.
    const Rows PLAYED = {{"ChapterStar1", "3"}, {"PlayerDiamond", "40"}, {"quest_received7", "1"}};
};

TEST_F(ZRKSqliteDataTest, FirstStartCreatesBothFilesAndMirrorsEveryWrite) {
    ZRKSqliteData& data = Data();
    EXPECT_TRUE(mLog.Contains("=== Sqlite main OK ==="));
    EXPECT_TRUE(mLog.Contains("=== Sqlite backup OK ==="));
    EXPECT_EQ(data.useDbIdx(), UseDB::eDB_Main);
    EXPECT_EQ(data.getSqlite()->DbFilePath(), "/vault.db");
    EXPECT_TRUE(data.getSqlite()->isTableExist("key_value"));
    EXPECT_TRUE(data.getSqlite()->getBackupDB()->isTableExist("__ZRKCheckTable__"));

    data.setValueByKey("PlayerDiamond", "40");
    data.setValueByKey("PlayerDiamond", "35");  // one row, latest value
    data.setValueByKey("Name", "");
    const Rows expected = {{"Name", ""}, {"PlayerDiamond", "35"}};
    // Read back with the reference cipher: the files hold DES-CBC of the plain texts.
    EXPECT_EQ(PlainRows("/vault.db"), expected);
    EXPECT_EQ(PlainRows("/vault.bk.db"), expected);
    // Equal even before deciphering: the same key and value give the same stored bytes in both
    // files.
    EXPECT_EQ(RawRows("/vault.db"), RawRows("/vault.bk.db"));
}

TEST_F(ZRKSqliteDataTest, AnyTextRoundTripsAndIsStoredEnciphered) {
    for (const std::string& value : {std::string("it's \"quoted\""), std::string("two\nlines"),
                                     std::string("草莓 and ×"), std::string(1000, 'v'), std::string()}) {
        ASSERT_TRUE(Data().setValueByKey("k", value));
        EXPECT_EQ(Data().getValueByKey("k", "absent"), value);
    }
    // The loop wrote the same key each time, with the empty text last, so the row left holds that.
    for (const auto& [key, value] : RawRows("/vault.db")) {
        EXPECT_EQ(key, ZRKDes::DesEncrypt(std::string("k")));
        EXPECT_EQ(value, ZRKDes::DesEncrypt(std::string()));
    }
    EXPECT_EQ(Data().getValueByKey("missing", "def"), "def");
}

TEST_F(ZRKSqliteDataTest, IsKeyExistTakesTheStoredForm) {
    Data().setValueByKey("PlayerDiamond", "40");
    // The argument is compared with the key column as it is, so a plain key is not found even when
    // its row exists.
    EXPECT_FALSE(Data().isKeyExist("PlayerDiamond"));
    EXPECT_TRUE(Data().isKeyExist(ZRKDes::DesEncrypt(std::string("PlayerDiamond"))));
}

TEST_F(ZRKSqliteDataTest, DeletesAndClearsReachBothFiles) {
    PlayAndQuit();
    EXPECT_TRUE(Data().deleteKey("PlayerDiamond"));
    // Deleting a key that has no row counts as success.
    EXPECT_TRUE(Data().deleteKey("never stored"));
    EXPECT_EQ(PlainRows("/vault.bk.db").size(), 2u);
    EXPECT_TRUE(Data().clearAllData());
    EXPECT_TRUE(RawRows("/vault.db").empty());
    EXPECT_TRUE(RawRows("/vault.bk.db").empty());
}

TEST_F(ZRKSqliteDataTest, GarbageMainIsRestoredFromTheBackup) {
    PlayAndQuit();
    WriteFile(DataFile("/vault.db"), Garbage());
    EXPECT_EQ(Data().useDbIdx(), UseDB::eDB_Main);
    EXPECT_TRUE(mLog.Contains("=== Sqlite main Error ==="));
    EXPECT_TRUE(mLog.Contains("=== Sqlite backup OK ==="));
    ExpectPlayedKeys();
    Data().setValueByKey("after", "repair");
    // Three played keys and the new one: after the repair, writes reach the backup again.
    EXPECT_EQ(PlainRows("/vault.bk.db").size(), 4u);
}

TEST_F(ZRKSqliteDataTest, EachMissingOrDamagedFileIsRepairedFromTheOther) {
    struct Case {
        const char* name;
        const char* file;
        bool remove;
        const char* errorLine;
    };
    // A zero-byte file is a valid empty database to SQLite and opens without error, so the emptied
    // main has to be noticed by what it lacks. The garbage one fails because it has no SQLite
    // header.
    for (const Case& c : {Case{"deleted backup", "/vault.bk.db", true, "=== Sqlite backup Error ==="},
                          Case{"garbage backup", "/vault.bk.db", false, "=== Sqlite backup Error ==="},
                          Case{"deleted main", "/vault.db", true, "=== Sqlite main Error ==="},
                          Case{"emptied main", "/vault.db", false, "=== Sqlite main Error ==="}}) {
        SCOPED_TRACE(c.name);
        PlayAndQuit();
        if (c.remove)
            std::filesystem::remove(DataFile(c.file));
        else
            WriteFile(DataFile(c.file), std::string(c.file) == "/vault.db" ? "" : Garbage());
        EXPECT_EQ(Data().useDbIdx(), UseDB::eDB_Main);
        EXPECT_TRUE(mLog.Contains(c.errorLine));
        ExpectPlayedKeys();
        // Each round ends its run, so the next PlayAndQuit starts on freshly opened, repaired
        // files.
        Data().closeAllDB();
        Restart();
    }
}

TEST_F(ZRKSqliteDataTest, WithNeitherFileUsableThereIsNoStoreUntilOneIs) {
    PlayAndQuit();
    // Folders where files should be: SQLite cannot open either.
    std::filesystem::remove(DataFile("/vault.db"));
    std::filesystem::remove(DataFile("/vault.bk.db"));
    std::filesystem::create_directory(DataFile("/vault.db"));
    std::filesystem::create_directory(DataFile("/vault.bk.db"));
    // The failure is reported as a null store, and the null is not kept: once the folders are
    // gone, the next call opens new files.
    EXPECT_EQ(ZRKSqliteData::shared(), nullptr);
    EXPECT_TRUE(mLog.Contains("=== Sqlite main Error ==="));
    EXPECT_TRUE(mLog.Contains("=== Sqlite backup Error ==="));

    std::filesystem::remove(DataFile("/vault.db"));
    std::filesystem::remove(DataFile("/vault.bk.db"));
    EXPECT_NE(ZRKSqliteData::shared(), nullptr);  // retried
}

TEST_F(ZRKSqliteDataTest, DamagedBesideMissingStartsAfresh) {
    PlayAndQuit();
    // Garbage offers nothing to restore and the other file is gone, so both start empty and the
    // only row afterwards is the new one.
    WriteFile(DataFile("/vault.db"), Garbage());
    std::filesystem::remove(DataFile("/vault.bk.db"));
    EXPECT_EQ(Data().useDbIdx(), UseDB::eDB_Main);
    Data().setValueByKey("new", "start");
    EXPECT_EQ(PlainRows("/vault.db"), (Rows{{"new", "start"}}));
    EXPECT_EQ(PlainRows("/vault.bk.db"), (Rows{{"new", "start"}}));
}

TEST_F(ZRKSqliteDataTest, RowsThatStopDecipheringWhileRunningAreSkippedAndKept) {
    PlayAndQuit();
    // Opens the store before the damage, so that the repair at start has already passed and the
    // bad row is met by an ordinary read.
    Data();
    RawExec("/vault.db", "insert into key_value values('not base64!', 'x')");
    std::map<std::string, std::string> pairs;
    EXPECT_TRUE(Data().fetchAllKey(pairs));
    EXPECT_EQ(pairs.size(), PLAYED.size());
    EXPECT_TRUE(mLog.Contains(platform::LogLevel::Error, "1 stored rows of key_value do not decipher; skipped"));
    // Skipping is not deleting: the bad row stays in the file beside the three good ones.
    EXPECT_EQ(RawRows("/vault.db").size(), PLAYED.size() + 1);

    // AAAA is valid Base64 but decodes to 3 bytes, which is no whole cipher block. The key is left
    // intact, so the lookup finds the row and fails on its value.
    RawExec("/vault.db", "update key_value set value = 'AAAA' where key = '" +
                             ZRKDes::DesEncrypt(std::string("PlayerDiamond")) + "'");
    EXPECT_EQ(Data().getValueByKey("PlayerDiamond", "default"), "default");
    EXPECT_TRUE(mLog.Contains("Stored value of key PlayerDiamond does not decipher"));
}

TEST_F(ZRKSqliteDataTest, ARowThatDoesNotDecipherIsTakenFromTheOtherFile) {
    const std::string diamond = ZRKDes::DesEncrypt(std::string("PlayerDiamond"));
    struct Case {
        const char* name;
        std::vector<const char*> files;
        const char* sql;
    };
    // The prefix decodes to 3 extra bytes, so an 8-byte value becomes 11 bytes and no longer
    // divides into blocks. Both SQL strings must outlive the loop, because the cases hold only
    // pointers into them.
    const std::string damageValue = "update key_value set value = 'AAAA' || value where key = '" + diamond + "'";
    // With a damaged key the file seems to lack PlayerDiamond and to hold a row nobody knows. The
    // repair has to bring back the first and remove the second, since the files are compared
    // whole.
    const std::string damageKey = "update key_value set key = 'zz' || key where key = '" + diamond + "'";
    for (const Case& c : {Case{"value in main", {"/vault.db"}, damageValue.c_str()},
                          Case{"value in backup", {"/vault.bk.db"}, damageValue.c_str()},
                          Case{"key in main", {"/vault.db"}, damageKey.c_str()}}) {
        SCOPED_TRACE(c.name);
        PlayAndQuit();
        for (const char* file : c.files) RawExec(file, c.sql);
        ExpectPlayedKeys();
        // A later write must not carry a damaged copy over the good one.
        Data().setValueByKey("after", "start");
        // Reads the damaged key again after the write, when the good copy would be lost if the bad
        // one had been mirrored.
        EXPECT_EQ(Data().getValueByKey("PlayerDiamond", "absent"), "40");
        // Removes the extra row, or the next round would find four rows where ExpectPlayedKeys
        // wants exactly three.
        Data().deleteKey("after");
        Data().closeAllDB();
        Restart();
    }
}

TEST_F(ZRKSqliteDataTest, ARowDamagedInBothFilesIsDroppedWithOneErrorNamingItsKey) {
    PlayAndQuit();
    const std::string damage = "update key_value set value = 'AAAA' || value where key = '" +
                               ZRKDes::DesEncrypt(std::string("PlayerDiamond")) + "'";
    // Only the value is damaged. The key still deciphers, which is why the error can name the row.
    RawExec("/vault.db", damage);
    RawExec("/vault.bk.db", damage);
    EXPECT_EQ(Data().getValueByKey("PlayerDiamond", "absent"), "absent");
    EXPECT_TRUE(mLog.Contains(platform::LogLevel::Error, "Stored row PlayerDiamond deciphers in neither file"));
    // Without a good copy the row is removed from both files rather than kept, and its neighbours
    // stay.
    const Rows rest = {PLAYED[0], PLAYED[2]};
    EXPECT_EQ(PlainRows("/vault.db"), rest);
    EXPECT_EQ(PlainRows("/vault.bk.db"), rest);
}

TEST_F(ZRKSqliteDataTest, AStartReconcilesFilesThatDriftedApartMainWinning) {
    PlayAndQuit();
    // As a kill between the two commits leaves them: rows in one file only, or older.
    auto insert = [](const std::string& key, const std::string& value) {
        // The replace only happens because the key is unique in the table; that is how the
        // backup's 40 becomes 39 instead of gaining a second row.
        return "insert or replace into key_value values('" + ZRKDes::DesEncrypt(key) + "', '" +
               ZRKDes::DesEncrypt(value) + "')";
    };
    RawExec("/vault.db", insert("main only", "1"));
    RawExec("/vault.bk.db", insert("backup only", "2"));
    RawExec("/vault.bk.db", insert("PlayerDiamond", "39"));
    Data();
    // One row goes from main to backup, one from backup to main, and PlayerDiamond is copied over
    // the backup's 39 because main wins with 40.
    EXPECT_TRUE(mLog.Contains("Player's store: 3 rows copied between the files"));
    // Byte order puts capitals before small letters, so the two new keys come after PlayerDiamond.
    const Rows expected = {{"ChapterStar1", "3"},
                           {"PlayerDiamond", "40"},
                           {"backup only", "2"},
                           {"main only", "1"},
                           {"quest_received7", "1"}};
    EXPECT_EQ(PlainRows("/vault.db"), expected);
    EXPECT_EQ(PlainRows("/vault.bk.db"), expected);
}

TEST_F(ZRKSqliteDataTest, AFileWhosePagesFailTheCheckIsRebuiltFromTheOther) {
    for (const char* file : {"/vault.db", "/vault.bk.db"}) {
        SCOPED_TRACE(file);
        PlayAndQuit();
        // The schema still reads, so the table is found and opening alone shows nothing wrong; it
        // takes a look at the pages. The damage comes after the quit, when no connection of the
        // store can write a good cached page back.
        DamageTablePage(file);
        ExpectPlayedKeys();
        EXPECT_TRUE(mLog.Contains(platform::LogLevel::Error, "fails its integrity check"));
        Data().closeAllDB();
        Restart();
    }
}

TEST_F(ZRKSqliteDataTest, AFolderThatTakesNoWritesIsReadAsItStandsAndNeverWritten) {
    PlayAndQuit();
    // SQLite cannot make its shared-memory files here, as in a read-only folder or a full disk.
    for (const char* file : {"/vault.db-wal", "/vault.bk.db-wal"}) std::filesystem::create_directory(DataFile(file));
    // Taken before the store opens, so that a write during opening would show up too.
    const std::string before = ReadFile(DataFile("/vault.db")) + ReadFile(DataFile("/vault.bk.db"));
    auto& store = ZRKDefSyncData::shared();
    EXPECT_EQ(store.getIntDataByKey("PlayerDiamond"), 40);
    // Loading works and saving does not: the stored 40 is readable, while the 41 below lives in
    // memory only.
    EXPECT_FALSE(store.canSave());
    EXPECT_TRUE(mLog.Contains(platform::LogLevel::Error, "opened read-only"));
    store.setIntDataByKey("PlayerDiamond", 41);
    EXPECT_EQ(store.getIntDataByKey("PlayerDiamond"), 41);  // for this run
    store.clearAllData();
    Data().closeAllDB();
    // Compared after closing, because closing a connection can itself write to the file. Neither
    // the set nor the clear may have reached disk.
    EXPECT_EQ(ReadFile(DataFile("/vault.db")) + ReadFile(DataFile("/vault.bk.db")), before);
}

TEST_F(ZRKSqliteDataTest, TheFilesArePrivateAndALinkInTheirPlaceIsRefused) {
    Data().setValueByKey("PlayerDiamond", "40");
    for (const char* file : {"/vault.db", "/vault.bk.db"}) {
        struct stat info {};
        ASSERT_EQ(::stat(DataFile(file).c_str(), &info), 0);
        // The mask drops the file type from the mode; 0600 leaves reading and writing to the owner
        // and nothing to anyone else.
        EXPECT_EQ(info.st_mode & 0777, 0600u) << file;
    }
    Data().closeAllDB();
    Restart();
    const std::string outside = DataFile("/../outside.db");
    // The moved file is a good database, so following the link would work. The refusal has to come
    // from the link itself.
    std::filesystem::rename(DataFile("/vault.db"), outside);
    std::filesystem::create_symlink(outside, DataFile("/vault.db"));
    const std::string before = ReadFile(outside);
    // An intact backup does not help here: a link in place of main means no store at all.
    EXPECT_EQ(ZRKSqliteData::shared(), nullptr);
    EXPECT_TRUE(mLog.Contains(platform::LogLevel::Error, "holds a link in place of vault.db"));
    // The link is left where it is and its target keeps its bytes, so nothing was repaired through
    // it or over it.
    EXPECT_TRUE(std::filesystem::is_symlink(DataFile("/vault.db")));
    EXPECT_EQ(ReadFile(outside), before);
    // This file lies beside the data folder, not in it, so the test removes it itself.
    std::filesystem::remove(outside);
}

}  // namespace
