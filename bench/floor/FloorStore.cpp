// Floor of the headless start: what a returning player's start must read, two SQLite databases
// in WAL mode and 50 keys from each, and nothing else. Usage: bench_floor_store FOLDER
#include <sqlite3.h>

#include <string>

namespace {

bool ReadKeys(const std::string& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return false;
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL;"
                 "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT);"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50)"
                 "INSERT OR IGNORE INTO kv SELECT 'key' || i, hex(randomblob(16)) FROM n;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &select, nullptr);
    int rows = 0;
    while (select && sqlite3_step(select) == SQLITE_ROW) ++rows;
    sqlite3_finalize(select);
    sqlite3_close(db);
    return rows >= 50;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string folder = argv[1];
    return ReadKeys(folder + "/main.db") && ReadKeys(folder + "/backup.db") ? 0 : 1;
}
