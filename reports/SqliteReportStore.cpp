/*
 * Keeps reports in one SQLite table through a connection that each instance owns. The constructor
 * opens the file, sets the journal mode, creates the table if needed and prepares the insert
 * statement that Insert then reuses for every row. The read methods prepare their own statement
 * per call and hand rows to a callback one at a time. Exec, Prepare and Fail turn SQLite error
 * codes into StoreError.
 */
#include "reports/SqliteReportStore.h"

#include <sqlite3.h>

#include <string>

#include "reports/ReportSchema.h"

namespace {

constexpr const char* CREATE = R"(
CREATE TABLE IF NOT EXISTS reports (
  id INTEGER PRIMARY KEY,
  received_at INTEGER NOT NULL, report_table TEXT NOT NULL, token TEXT NOT NULL, sent_time TEXT NOT NULL,
  channel TEXT NOT NULL, lang TEXT NOT NULL, device TEXT NOT NULL, option_text TEXT NOT NULL,
  chapter INTEGER NOT NULL, level INTEGER NOT NULL,
  result INTEGER, duration INTEGER, hint INTEGER, payment INTEGER, pay_money REAL, unlock_chapter INTEGER))";

// Builds one placeholder per column, so a count of 3 gives "?,?,?"; COLUMNS must name exactly
// COLUMN_COUNT columns.
std::string InsertSql() {
    std::string sql = std::string("INSERT INTO reports (") + ReportSchema::COLUMNS + ") VALUES (";
    for (int i = 1; i <= ReportSchema::COLUMN_COUNT; ++i) sql += (i > 1 ? ",?" : "?");
    return sql + ")";
}

// Finalises a statement however the reading ends.
struct Statement {
    sqlite3_stmt* stmt;
    ~Statement() { sqlite3_finalize(stmt); }
};

}  // namespace

SqliteReportStore::SqliteReportStore(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle that must be closed. The message is copied
        // first because its memory belongs to that handle.
        const std::string error = mDb ? sqlite3_errmsg(mDb) : "out of memory";
        sqlite3_close(mDb);
        throw StoreError("cannot open " + path + ": " + error);
    }
    sqlite3_busy_timeout(mDb, 5000);
    try {
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=FULL");
        Exec(CREATE);
        mInsert = Prepare(InsertSql().c_str());
    } catch (...) {
        // The destructor does not run when a constructor throws, so the handle is closed here.
        sqlite3_close(mDb);
        throw;
    }
}

SqliteReportStore::~SqliteReportStore() {
    // The statement goes first, since sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(mInsert);
    sqlite3_close(mDb);
}

StoreOpener SqliteReportStore::Opener(const std::string& path) {
    return [path] { return std::make_unique<SqliteReportStore>(path); };
}

void SqliteReportStore::Insert(const std::vector<Report>& reports) {
    // IMMEDIATE takes the write lock up front, so waiting for another writer happens here and not
    // halfway through the batch. It stands outside the try because a failed BEGIN leaves nothing
    // to roll back.
    Exec("BEGIN IMMEDIATE");
    try {
        for (const Report& report : reports) {
            const auto values = ReportSchema::Values(report);
            for (int i = 0; i < ReportSchema::COLUMN_COUNT; ++i) {
                const auto& v = values[i];
                // Bind indexes start at 1. Values are bound as text, and the INTEGER and REAL
                // columns convert numeric text on storing. A missing value becomes NULL, which a
                // NOT NULL column rejects, failing the whole batch.
                if (v)
                    sqlite3_bind_text(mInsert, i + 1, v->data(), static_cast<int>(v->size()), SQLITE_TRANSIENT);
                else
                    sqlite3_bind_null(mInsert, i + 1);
            }
            const int rc = sqlite3_step(mInsert);
            sqlite3_reset(mInsert);
            if (rc != SQLITE_DONE) Fail("insert");
        }
        Exec("COMMIT");
    } catch (...) {
        // Called directly and its result ignored, so the first error is the one that reaches the
        // caller.
        sqlite3_exec(mDb, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void SqliteReportStore::ReadLevels(const std::function<void(const LevelRow&)>& row) {
    Statement s{Prepare(ReportSchema::LEVEL_ROWS)};
    while (sqlite3_step(s.stmt) == SQLITE_ROW) {
        // The text pointer lasts only until the next step; LevelRow copies it into a string. The
        // column order must match LEVEL_ROWS.
        const auto* token = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 5));
        row({sqlite3_column_int(s.stmt, 0), sqlite3_column_int(s.stmt, 1), sqlite3_column_int(s.stmt, 2),
             sqlite3_column_int(s.stmt, 3), sqlite3_column_int(s.stmt, 4), token ? token : ""});
    }
}

void SqliteReportStore::ReadPurchases(const std::function<void(const PurchaseRow&)>& row) {
    Statement s{Prepare(ReportSchema::PURCHASE_ROWS)};
    while (sqlite3_step(s.stmt) == SQLITE_ROW)
        row({sqlite3_column_int64(s.stmt, 0), sqlite3_column_int(s.stmt, 1), sqlite3_column_int(s.stmt, 2),
             sqlite3_column_double(s.stmt, 3)});
}

int64_t SqliteReportStore::Count() {
    Statement s{Prepare(ReportSchema::COUNT)};
    if (sqlite3_step(s.stmt) != SQLITE_ROW) Fail("count");
    return sqlite3_column_int64(s.stmt, 0);
}

void SqliteReportStore::Exec(const char* sql) {
    if (sqlite3_exec(mDb, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql);
}

sqlite3_stmt* SqliteReportStore::Prepare(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(mDb, sql, -1, &stmt, nullptr) != SQLITE_OK) Fail(sql);
    return stmt;
}

void SqliteReportStore::Fail(const std::string& what) { throw StoreError(what + ": " + sqlite3_errmsg(mDb)); }
