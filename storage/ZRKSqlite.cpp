#include "storage/ZRKSqlite.h"

#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/ZRKHelper.h"
#include "core/ZRKTools.h"
#include "platform/Engine.h"
#include "platform/PrivateFile.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* CHECK_TABLE = "__ZRKCheckTable__";
constexpr size_t MAX_CACHED_STATEMENTS = 64;

// WAL makes a commit one sequential append instead of a rewrite of the file plus a journal;
// FULL syncs that append at every commit, so a committed write survives a power cut.
constexpr const char* SETTINGS = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;";

// SQLite's side files of one database; stale ones must not outlive their database.
constexpr const char* SIDE_FILES[] = {"-wal", "-shm", "-journal"};

}  // namespace

ZRKSqlite::~ZRKSqlite() { close(); }

std::string ZRKSqlite::getFilePath(const std::string& file) {
    return platform::Engine::Get().PersistentDataPath() + file;
}

bool ZRKSqlite::hasFileData(const std::string& dbFile) {
    std::error_code ec;
    const auto size = fs::file_size(getFilePath(dbFile), ec);
    return !ec && size > 0;
}

namespace {

// A path as the file part of an SQLite URI.
std::string UriPath(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#')
            out += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else
            out += c;
    }
    return out;
}

}  // namespace

bool ZRKSqlite::open(const std::string& dbFile) {
    close();
    mDbFile = dbFile;
    mReadOnly = false;
    const std::string path = getFilePath(dbFile);
    mNewFile = !hasFileData(dbFile);
    std::string error;
    if (!platform::PrivateFile::Ensure(path, error)) {
        ZRKTools::LogError("Open database: {0} failed: {1}", dbFile, error);
        return false;
    }
    constexpr int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
    if (sqlite3_open_v2(path.c_str(), &mDbConnection, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(mDbConnection);
        mDbConnection = nullptr;
        ZRKTools::LogError("Open database: {0} failed", dbFile);
        return false;
    }
    applySettings();
    return true;
}

bool ZRKSqlite::openReadOnly(const std::string& dbFile) {
    close();
    mDbFile = dbFile;
    mNewFile = !hasFileData(dbFile);
    // Immutable: no lock, journal or shared-memory file is made, which a folder that takes
    // no writes (or a full disk) could not hold.
    const std::string uri = "file:" + UriPath(getFilePath(dbFile)) + "?immutable=1";
    constexpr int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW;
    if (mNewFile || sqlite3_open_v2(uri.c_str(), &mDbConnection, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(mDbConnection);
        mDbConnection = nullptr;
        ZRKTools::LogError("Open database: {0} failed (read-only)", dbFile);
        return false;
    }
    mReadOnly = true;
    return true;
}

void ZRKSqlite::applySettings() {
    // Fails on a file that is not a database; checkDbOK reports that, and the settings are
    // applied again when the repaired file is reopened.
    std::string ignored;
    execPlain(SETTINGS, ignored);
    sqlite3_busy_timeout(mDbConnection, 1000);
}

void ZRKSqlite::close() {
    if (!mDbConnection) return;
    finalizeStatements();
    sqlite3_close(mDbConnection);
    mDbConnection = nullptr;
    mTransDepth = 0;
}

void ZRKSqlite::finalizeStatements() {
    for (auto& [sql, stmt] : mStatements) sqlite3_finalize(stmt);
    mStatements.clear();
}

bool ZRKSqlite::execPlain(const char* sql, std::string& error) {
    char* message = nullptr;
    const bool ok = sqlite3_exec(mDbConnection, sql, nullptr, nullptr, &message) == SQLITE_OK;
    if (!ok) error = message ? message : sqlite3_errmsg(mDbConnection);
    sqlite3_free(message);
    return ok;
}

sqlite3_stmt* ZRKSqlite::prepare(const std::string& sql, const Params& params, std::string& error) {
    // Statements are kept prepared by their text; texts are fixed, so the cache stays small
    // unless a caller builds values into the SQL, which the bound keeps in check.
    if (mStatements.size() >= MAX_CACHED_STATEMENTS && !mStatements.count(sql)) finalizeStatements();
    sqlite3_stmt*& stmt = mStatements[sql];
    if (!stmt) {
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(mDbConnection, sql.c_str(), static_cast<int>(sql.size()) + 1, &stmt, &tail) !=
            SQLITE_OK) {
            error = sqlite3_errmsg(mDbConnection);
        } else if (!stmt || tail[std::strspn(tail, " \t\r\n;")] != '\0') {
            error = "expected exactly one statement";
        }
        if (!error.empty()) {
            sqlite3_finalize(stmt);
            mStatements.erase(sql);
            return nullptr;
        }
    }
    for (size_t i = 0; i < params.size(); ++i) {
        if (sqlite3_bind_text(stmt, static_cast<int>(i) + 1, params[i].data(), static_cast<int>(params[i].size()),
                              SQLITE_TRANSIENT) != SQLITE_OK) {
            error = sqlite3_errmsg(mDbConnection);
            sqlite3_clear_bindings(stmt);
            return nullptr;
        }
    }
    return stmt;
}

bool ZRKSqlite::step(sqlite3_stmt* stmt, std::string& error) {
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    const bool ok = rc == SQLITE_DONE;
    if (!ok) error = sqlite3_errmsg(mDbConnection);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return ok;
}

bool ZRKSqlite::sqlExecute(const std::string& queryString, const Params& params) {
    if (!isConnected()) return false;
    std::string error;
    sqlite3_stmt* stmt = prepare(queryString, params, error);
    if (!stmt || !step(stmt, error)) {
        ZRKTools::LogError(OnTrans() ? "(in transaction)Fail to execute sql or data is null : {0}, Exception : {1}"
                                     : "Fail to execute sql or data is null : {0}, Exception : {1}",
                           queryString, error);
        return false;
    }
    if (mBackup) mBackup->sqlExecute(queryString, params);
    return true;
}

bool ZRKSqlite::sqlExecuteForTable(const std::string& queryString, const Params& params) {
    if (!isConnected()) return false;
    std::string error;
    sqlite3_stmt* stmt = prepare(queryString, params, error);
    bool result = false;
    if (stmt) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW)
            result = sqlite3_column_count(stmt) > 1 || sqlite3_column_int(stmt, 0) > 0;
        else if (rc != SQLITE_DONE)
            error = sqlite3_errmsg(mDbConnection);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    if (!error.empty())
        ZRKTools::LogError("Fail to execute sql for query table exist: {0}, Exception : {1}", queryString, error);
    return result;
}

bool ZRKSqlite::isTableExist(const std::string& tableName) {
    if (!isConnected() || tableName.empty()) return false;
    return sqlExecuteForTable("select count(type) from sqlite_master where type='table' and name = ?1", {tableName});
}

bool ZRKSqlite::fetchRecord(const std::string& sql, const Params& params) {
    if (!isConnected()) return false;
    mResult.cleanData();
    std::string error;
    sqlite3_stmt* stmt = prepare(sql, params, error);
    int rc = SQLITE_ERROR;
    if (stmt) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            DBResult::Row row(sqlite3_column_count(stmt));
            for (size_t col = 0; col < row.size(); ++col) {
                const auto* text = sqlite3_column_text(stmt, static_cast<int>(col));
                if (text)
                    row[col].assign(reinterpret_cast<const char*>(text),
                                    sqlite3_column_bytes(stmt, static_cast<int>(col)));
            }
            mResult.putNewData(std::move(row));
        }
        if (rc != SQLITE_DONE) error = sqlite3_errmsg(mDbConnection);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    if (rc != SQLITE_DONE) {
        ZRKTools::LogError("Fail to fetch records: {0}, Exception : {1}", sql, error);
        mResult.cleanData();
        return false;
    }
    return true;
}

bool ZRKSqlite::checkDbOK() {
    if (!isConnected()) return false;
    // The schema alone says nothing of the pages that hold the rows.
    if (!fetchRecord("PRAGMA quick_check") || mResult.getRowCount() != 1 || mResult.getData(0, 0) != "ok") {
        ZRKTools::LogError("Database {0} fails its integrity check: {1}", mDbFile, mResult.getData(0, 0));
        return false;
    }
    if (isTableExist(CHECK_TABLE)) return true;
    if (mReadOnly) return false;
    sqlExecute(std::string("create table ") + CHECK_TABLE + "(a int)");
    return isTableExist(CHECK_TABLE);
}

void ZRKSqlite::setBackupDB(ZRKSqlite* backup) {
    if (!mBackup && backup != this) mBackup = backup;
}

void ZRKSqlite::checkpoint() {
    std::string ignored;
    if (isConnected()) execPlain("PRAGMA wal_checkpoint(TRUNCATE)", ignored);
}

bool ZRKSqlite::recover(ZRKSqlite* backup) {
    // A file that open() had to create holds nothing, so it does not count as OK here.
    if (checkDbOK() && !mNewFile) return true;
    if (!backup) return false;
    backup->checkpoint();
    close();
    const std::string target = getFilePath(mDbFile);
    const std::string copy = target + ".copy";
    if (!ZRKHelper::copyFile(getFilePath(backup->mDbFile), copy)) {
        ZRKHelper::removeFile(copy);
        return false;
    }
    for (const char* side : SIDE_FILES) ZRKHelper::removeFile(target + side);
    std::error_code ec;
    // A folder where the file should be is not renamed over; only an empty one goes.
    if (fs::is_directory(fs::symlink_status(target, ec))) fs::remove(target, ec);
    fs::rename(copy, target, ec);
    if (ec) {
        ZRKTools::LogError("copy file error, source file : {0} , target file : {1} ,exception : {2}", copy, target,
                           ec.message());
        ZRKHelper::removeFile(copy);
        return false;
    }
    return true;
}

void ZRKSqlite::begin() {
    for (ZRKSqlite* db = this; db && db->isConnected(); db = db->mBackup) {
        std::string error;
        if (db->mTransDepth == 0 && !db->execPlain("BEGIN", error)) {
            ZRKTools::LogError("Sqlite transaction error!, exception info : {0}", error);
            return;
        }
        ++db->mTransDepth;
    }
}

void ZRKSqlite::commit() {
    if (!isConnected() || mTransDepth == 0) return;
    if (mTransDepth == 1) {
        std::string error;
        if (!execPlain("COMMIT", error)) {
            // Still counted as open, so that the rollback reaches this file and the backup.
            ZRKTools::LogError("Sqlite transaction error!, exception info : {0}", error);
            rollback();
            return;
        }
    }
    --mTransDepth;
    if (mBackup) mBackup->commit();
}

void ZRKSqlite::rollback() {
    // The backup is rolled back too: it saw the same statements and must not keep them.
    for (ZRKSqlite* db = this; db && db->isConnected() && db->OnTrans(); db = db->mBackup) {
        std::string ignored;
        db->execPlain("ROLLBACK", ignored);
        db->mTransDepth = 0;
    }
}
