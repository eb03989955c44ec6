/*
 * Gives the storage tests a way into the database files that bypasses the game's own layer.
 * RawRows reads the stored pairs over a connection of its own, and PlainRows deciphers that result
 * with ReferenceDes. DamageTablePage asks SQLite where a page lies, then patches its bytes through
 * ReadFile and WriteFile. Restart renews the singletons over the same folders, so what a test
 * reads afterwards has to come from disk.
 */
#include "tests/storage/StorageFixture.h"

#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/Engine.h"
#include "platform/Singleton.h"
#include "tests/storage/ReferenceDes.h"

void StorageFixture::Restart() {
    // The reset comes first because the paths belong to the engine it replaces; set before it,
    // they would be lost.
    platform::SingletonRegistry::ResetAll();
    auto& engine = platform::Engine::Get();
    engine.SetPersistentDataPath(mDataDir.string());
    engine.SetSettingsPath(mSettingsDir);
}

void StorageFixture::WriteFile(const std::string& path, const std::string& bytes) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string StorageFixture::ReadFile(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A file that does not open or has no key_value table gives an empty list, just as an empty table
// does.
StorageFixture::Rows StorageFixture::RawRows(const std::string& file) const {
    Rows rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(DataFile(file).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "select key, value from key_value order by key", -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW)
                rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                                  reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
        }
        // Finalizing comes before closing, since sqlite3_close refuses a connection with live
        // statements. A null statement after a failed prepare is a no-op here.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rows;
}

void StorageFixture::RawExec(const std::string& file, const std::string& sql) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(DataFile(file).c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

StorageFixture::Rows StorageFixture::PlainRows(const std::string& file) const {
    const ReferenceDes des(Key());
    auto decipher = [&](const std::string& text) {
        auto plain = des.CbcDecrypt(ReferenceDes::Base64Decode(text), Key());
        // The marker keeps a bad row in the result, so row counts and comparisons still see it.
        return plain ? std::string(plain->begin(), plain->end()) : std::string("<does not decipher>");
    };
    Rows rows;
    for (const auto& [key, value] : RawRows(file)) rows.emplace_back(decipher(key), decipher(value));
    // RawRows orders by enciphered key, which bears no relation to plain order; sorting again lets
    // callers compare with lists written in plain key order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void StorageFixture::DamageTablePage(const std::string& file) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(DataFile(file).c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    int page = 0, pageSize = 0;
    if (sqlite3_prepare_v2(db,
                           "select rootpage, (select page_size from pragma_page_size) from sqlite_master "
                           "where name = 'key_value'",
                           -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        page = sqlite3_column_int(stmt, 0);
        pageSize = sqlite3_column_int(stmt, 1);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    // Page 1 holds the file header and the schema, which must stay readable. A value of 0 means
    // the query found no table.
    ASSERT_GT(page, 1);
    std::string bytes = ReadFile(DataFile(file));
    // Pages count from 1: page 2 with 4096-byte pages starts at byte 4096.
    const size_t at = static_cast<size_t>(page - 1) * pageSize;
    ASSERT_LT(at + 16, bytes.size());
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), 16, '\xff');
    WriteFile(DataFile(file), bytes);
}
