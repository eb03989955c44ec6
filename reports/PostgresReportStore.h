#pragma once
#include <string>

#include "reports/ReportStore.h"

struct pg_conn;

// The shared store for several collectors: one PostgreSQL database. A batch is one
// multi-row insert with bound parameters, committed before the reports are acknowledged.
class PostgresReportStore : public ReportStore {
public:
    explicit PostgresReportStore(const std::string& conninfo);
    ~PostgresReportStore() override;
    PostgresReportStore(const PostgresReportStore&) = delete;
    PostgresReportStore& operator=(const PostgresReportStore&) = delete;

    static StoreOpener Opener(const std::string& conninfo);

    void Insert(const std::vector<Report>& reports) override;
    void ReadLevels(const std::function<void(const LevelRow&)>& row) override;
    void ReadPurchases(const std::function<void(const PurchaseRow&)>& row) override;
    int64_t Count() override;

private:
    // Runs a statement with text parameters; returns the result, which the caller clears.
    struct pg_result* Run(const std::string& sql, const std::vector<const char*>& params, int expected);

    pg_conn* mConn = nullptr;
};
