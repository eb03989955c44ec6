/*
 * Receives reports and serves their dashboard until told to stop. main reads the options, blocks
 * the stop signals, chooses an opener for PostgreSQL or SQLite, starts the server and sleeps in
 * sigwait. SIGINT or SIGTERM wakes it to stop the server and return 0; a failure to listen or an
 * exception ends with 1.
 */
#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <pthread.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "reports/PostgresReportStore.h"
#include "reports/ReportServer.h"
#include "reports/SqliteReportStore.h"

namespace {

// The per-user data folder, shared with the game.
std::filesystem::path DataFolder() {
    // An empty XDG_DATA_HOME counts as unset, and without HOME the folder is relative to the
    // current one.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "cropfit";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local/share/cropfit";
}

sigset_t StopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}

}  // namespace

int main(int argc, char** argv) try {
    CLI::App app{"cropfit-reports: receives the game's level and purchase reports and serves their dashboard"};
    int port = 8420;
    std::string bind = "127.0.0.1";
    std::string db;
    std::string postgres;
    app.add_option("--port", port, "Port to listen on")->check(CLI::Range(0, 65535));
    app.add_option("--bind", bind, "Address to listen on (loopback unless told otherwise)");
    auto* dbOpt = app.add_option("--db", db, "SQLite file of the reports (default: reports.db in the data folder)");
    app.add_option("--postgres", postgres, "Store in PostgreSQL instead (a libpq connection string)")->excludes(dbOpt);
    CLI11_PARSE(app, argc, argv);

    // Signals are taken by one waiting thread, so the server's threads must not see them.
    const sigset_t signals = StopSignals();
    // New threads inherit the mask, so the block has to come before the server starts any. sigwait
    // needs it too: an unblocked signal would end the process by its default action.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    StoreOpener opener;
    std::string where;
    if (!postgres.empty()) {
        opener = PostgresReportStore::Opener(postgres);
        where = "PostgreSQL";
    } else {
        if (db.empty()) {
            std::filesystem::create_directories(DataFolder());
            db = (DataFolder() / "reports.db").string();
        }
        opener = SqliteReportStore::Opener(db);
        where = db;
    }
    ReportServer server(opener);
    // The port really bound comes back, negative on failure. It is printed below in place of the
    // requested one, which can differ when 0 was asked for.
    const int bound = server.Start(bind, port);
    if (bound < 0) {
        fmt::print(stderr, "cropfit-reports: cannot listen on {}:{}\n", bind, port);
        return 1;
    }
    fmt::print("cropfit-reports: listening on http://{}:{}/ (store: {})\n", bind, bound, where);
    // Piped output is buffered and main is about to wait, so without the flush the line above
    // could stay unseen until exit.
    std::fflush(stdout);
    int signal = 0;
    sigwait(&signals, &signal);
    server.Stop();
    return 0;
} catch (const std::exception& e) {
    // A store that cannot be opened, a folder that cannot be made: said, not aborted.
    fmt::print(stderr, "cropfit-reports: {}\n", e.what());
    return 1;
}
