#pragma once
#include <string>

#include "reports/ReportStore.h"

struct sqlite3;
struct sqlite3_stmt;

// The embedded store: one SQLite file in WAL mode, so readers never wait for the writer,
// with full syncs, so a committed batch survives a crash of the collector or the machine.
class SqliteReportStore : public ReportStore {
public:
    explicit SqliteReportStore(const std::string& path);
    ~SqliteReportStore() override;
    SqliteReportStore(const SqliteReportStore&) = delete;
    SqliteReportStore& operator=(const SqliteReportStore&) = delete;

    static StoreOpener Opener(const std::string& path);

    void Insert(const std::vector<Report>& reports) override;
    void ReadLevels(const std::function<void(const LevelRow&)>& row) override;
    void ReadPurchases(const std::function<void(const PurchaseRow&)>& row) override;
    int64_t Count() override;

private:
    void Exec(const char* sql);
    sqlite3_stmt* Prepare(const char* sql);
    [[noreturn]] void Fail(const std::string& what);

    sqlite3* mDb = nullptr;
    sqlite3_stmt* mInsert = nullptr;
};
