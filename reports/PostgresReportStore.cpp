/*
 * Keeps reports in a PostgreSQL table over one libpq connection per object. The constructor
 * connects and creates the table if needed; after that each insert or read goes through Run, which
 * checks the status and turns a failure into a StoreError. Column names, their order and the
 * queries come from ReportSchema, so the table definition here has to agree with it.
 */
#include "reports/PostgresReportStore.h"

#include <libpq-fe.h>

#include <memory>

#include "reports/ReportSchema.h"

namespace {

// IF NOT EXISTS leaves an existing table untouched, so a column added here does not reach a
// database that already has the table. The columns without NOT NULL are those that only one kind
// of report fills.
constexpr const char* CREATE = R"(
CREATE TABLE IF NOT EXISTS reports (
  id BIGSERIAL PRIMARY KEY,
  received_at BIGINT NOT NULL, report_table TEXT NOT NULL, token TEXT NOT NULL, sent_time TEXT NOT NULL,
  channel TEXT NOT NULL, lang TEXT NOT NULL, device TEXT NOT NULL, option_text TEXT NOT NULL,
  chapter INTEGER NOT NULL, level INTEGER NOT NULL,
  result INTEGER, duration INTEGER, hint INTEGER, payment INTEGER, pay_money DOUBLE PRECISION,
  unlock_chapter INTEGER))";

// Several collectors may start at once; the lock makes their table creation take turns.
constexpr const char* CREATE_LOCK = "SELECT pg_advisory_xact_lock(8420)";

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// The placeholder number runs on across rows: the first row takes $1 to $16, the second $17 to
// $32. PostgreSQL numbers at most 65535 parameters in a statement, which leaves room for 4095
// rows.
std::string InsertSql(size_t rows) {
    std::string sql = std::string("INSERT INTO reports (") + ReportSchema::COLUMNS + ") VALUES ";
    int n = 0;
    for (size_t r = 0; r < rows; ++r) {
        sql += r ? ",(" : "(";
        for (int c = 0; c < ReportSchema::COLUMN_COUNT; ++c) sql += (c ? ",$" : "$") + std::to_string(++n);
        sql += ")";
    }
    return sql;
}

}  // namespace

PostgresReportStore::PostgresReportStore(const std::string& conninfo) : mConn(PQconnectdb(conninfo.c_str())) {
    if (PQstatus(mConn) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before PQfinish frees it.
        const std::string error = PQerrorMessage(mConn);
        PQfinish(mConn);
        throw StoreError("cannot connect to PostgreSQL: " + error);
    }
    PQsetNoticeProcessor(
        mConn, [](void*, const char*) {}, nullptr);  // "already exists" and the like
    try {
        // The advisory lock lasts until the transaction ends, so the table creation has to sit
        // between BEGIN and COMMIT to be covered by it.
        PQclear(Run("BEGIN", {}, PGRES_COMMAND_OK));
        PQclear(Run(CREATE_LOCK, {}, PGRES_TUPLES_OK));
        PQclear(Run(CREATE, {}, PGRES_COMMAND_OK));
        PQclear(Run("COMMIT", {}, PGRES_COMMAND_OK));
    } catch (...) {
        // The destructor does not run when the constructor throws, so the connection is closed
        // here.
        PQfinish(mConn);
        throw;
    }
}

PostgresReportStore::~PostgresReportStore() { PQfinish(mConn); }

StoreOpener PostgresReportStore::Opener(const std::string& conninfo) {
    return [conninfo] { return std::make_unique<PostgresReportStore>(conninfo); };
}

void PostgresReportStore::Insert(const std::vector<Report>& reports) {
    // Without rows the statement would end after VALUES, which is a syntax error.
    if (reports.empty()) return;
    std::vector<std::optional<std::string>> values;
    values.reserve(reports.size() * ReportSchema::COLUMN_COUNT);
    for (const Report& report : reports)
        for (auto& v : ReportSchema::Values(report)) values.push_back(std::move(v));
    // These pointers refer to the strings in values, which must stay unchanged until Run returns.
    // A null pointer is bound as SQL NULL.
    std::vector<const char*> params;
    params.reserve(values.size());
    for (const auto& v : values) params.push_back(v ? v->c_str() : nullptr);
    PQclear(Run(InsertSql(reports.size()), params, PGRES_COMMAND_OK));
}

void PostgresReportStore::ReadLevels(const std::function<void(const LevelRow&)>& row) {
    Result res(Run(ReportSchema::LEVEL_ROWS, {}, PGRES_TUPLES_OK), &PQclear);
    for (int i = 0, n = PQntuples(res.get()); i < n; ++i) {
        auto num = [&](int c) { return std::stoi(PQgetvalue(res.get(), i, c)); };
        // The numbers follow the column order of LEVEL_ROWS. A NULL would arrive as empty text,
        // which stoi rejects; the parser sets duration and hint whenever it sets result.
        row({num(0), num(1), num(2), num(3), num(4), PQgetvalue(res.get(), i, 5)});
    }
}

void PostgresReportStore::ReadPurchases(const std::function<void(const PurchaseRow&)>& row) {
    Result res(Run(ReportSchema::PURCHASE_ROWS, {}, PGRES_TUPLES_OK), &PQclear);
    for (int i = 0, n = PQntuples(res.get()); i < n; ++i) {
        auto text = [&](int c) { return std::string(PQgetvalue(res.get(), i, c)); };
        row({std::stoll(text(0)), std::stoi(text(1)), std::stoi(text(2)), std::stod(text(3))});
    }
}

int64_t PostgresReportStore::Count() {
    Result res(Run(ReportSchema::COUNT, {}, PGRES_TUPLES_OK), &PQclear);
    return std::stoll(PQgetvalue(res.get(), 0, 0));
}

PGresult* PostgresReportStore::Run(const std::string& sql, const std::vector<const char*>& params, int expected) {
    PGresult* res =
        PQexecParams(mConn, sql.c_str(), static_cast<int>(params.size()), nullptr, params.data(), nullptr, nullptr, 0);
    if (PQresultStatus(res) != expected) {
        const std::string error = PQresultErrorMessage(res);
        PQclear(res);
        // A broken connection (a restarted server) is opened again for the next batch.
        if (PQstatus(mConn) != CONNECTION_OK) PQreset(mConn);
        // Thrown even after a reconnect: the failed statement is not repeated here.
        throw StoreError("PostgreSQL: " + error);
    }
    return res;
}
