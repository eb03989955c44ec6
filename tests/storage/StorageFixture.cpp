#include "tests/storage/StorageFixture.h"

#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/Engine.h"
#include "platform/Singleton.h"
#include "tests/storage/ReferenceDes.h"

void StorageFixture::Restart() {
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
        return plain ? std::string(plain->begin(), plain->end()) : std::string("<does not decipher>");
    };
    Rows rows;
    for (const auto& [key, value] : RawRows(file)) rows.emplace_back(decipher(key), decipher(value));
    std::sort(rows.begin(), rows.end());
    return rows;
}
