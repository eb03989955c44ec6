#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "storage/DBResult.h"

struct sqlite3;
struct sqlite3_stmt;

// One SQLite file in the persistent folder. With a backup set, every successful write and
// every transaction step is repeated on it, so the backup mirrors this file.
// Outside values always travel as bound parameters (?1, ?2 ...), never inside the SQL text.
class ZRKSqlite {
public:
    using Params = std::vector<std::string>;

    ZRKSqlite() = default;
    ~ZRKSqlite();
    ZRKSqlite(const ZRKSqlite&) = delete;
    ZRKSqlite& operator=(const ZRKSqlite&) = delete;

    static std::string getFilePath(const std::string& file);
    // The file exists and is not empty.
    static bool hasFileData(const std::string& dbFile);

    // `dbFile` is relative to the persistent folder, with its leading "/" ("/vault.db").
    // The file is created private to the user; a link in its place is refused.
    bool open(const std::string& dbFile);
    // Reads the file as it stands, writing nothing beside it (for a folder that takes no
    // writes); every write on it fails.
    bool openReadOnly(const std::string& dbFile);
    void close();
    bool isReadOnly() const { return mReadOnly; }
    bool isConnected() const { return mDbConnection != nullptr; }
    const std::string& DbFilePath() const { return mDbFile; }
    // open() found no file, or an empty one: the database holds nothing of its own.
    bool isNewFile() const { return mNewFile; }

    // A statement without rows; on success repeated on the backup (whose result is ignored).
    bool sqlExecute(const std::string& queryString, const Params& params = {});
    // The first row of a query: none → false; one column → its integer > 0; more → true.
    bool sqlExecuteForTable(const std::string& queryString, const Params& params = {});
    bool isTableExist(const std::string& tableName);
    // Fills the last-fetch grid; true when the query ran (zero rows included).
    bool fetchRecord(const std::string& sql, const Params& params = {});
    const DBResult& getLastFetchResult() const { return mResult; }

    // The file's pages pass SQLite's quick check and the check table exists or (on a writable
    // file) can be created.
    bool checkDbOK();
    void setBackupDB(ZRKSqlite* backup);
    ZRKSqlite* getBackupDB() const { return mBackup; }
    // Replaces this file with a copy of `backup`'s unless this one is OK. Leaves this closed.
    // The copy is written beside the file and renamed over it, so a kill leaves one or the other.
    bool recover(ZRKSqlite* backup);

    // Transactions span this file and the backup chain. Nested begin/commit pairs join the
    // outermost one, so a module may bracket its writes while a caller brackets more.
    void begin();
    void commit();
    void rollback();
    bool OnTrans() const { return mTransDepth > 0; }

private:
    sqlite3_stmt* prepare(const std::string& sql, const Params& params, std::string& error);
    bool step(sqlite3_stmt* stmt, std::string& error);
    void applySettings();
    void finalizeStatements();
    // Writes the WAL back into the file so that a plain file copy holds every row.
    void checkpoint();
    bool execPlain(const char* sql, std::string& error);

    DBResult mResult;
    std::string mDbFile;
    sqlite3* mDbConnection = nullptr;
    bool mNewFile = false;
    bool mReadOnly = false;
    int mTransDepth = 0;
    ZRKSqlite* mBackup = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> mStatements;
};
