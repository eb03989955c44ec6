// Load on the report collector: 8 clients, each on one kept-alive connection, send level
// reports as fast as the collector acknowledges them; prints reports per second and the
// latency percentiles, for the embedded store and for a throwaway PostgreSQL server.
//   cropfit_reports_load [SECONDS]
#include <fmt/format.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "reports/PostgresReportStore.h"
#include "reports/ReportServer.h"
#include "reports/SqliteReportStore.h"
#include "tests/reports/PostgresCluster.h"
#include "tests/reports/ReportQuery.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int CONNECTIONS = 8;

// Starts a server on the given store, lets the clients run until a shared deadline, then merges
// their samples and prints one row. The server lives until the return, so the caller may delete
// the store's files only afterwards.
void Load(const std::string& name, const StoreOpener& opener, double seconds) {
    ReportServer server(opener);
    const int port = server.Start("127.0.0.1", 0);
    // One vector per client, sized before the threads start: each thread appends only to its own,
    // so no lock is needed. The failure count is shared and therefore atomic.
    std::vector<std::vector<double>> latencies(CONNECTIONS);
    std::atomic<int> failures{0};
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    std::vector<std::thread> clients;
    for (int c = 0; c < CONNECTIONS; ++c)
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            // Without this, small requests could be held back by Nagle's algorithm and the wait
            // would show up as latency.
            client.set_tcp_nodelay(true);
            // The deadline is checked only between requests, so one already sent is still finished
            // and counted.
            for (int i = 0; Clock::now() < end; ++i) {
                // Client and counter make the last argument unique within a run. Client 2 at i = 7
                // sends 3, 8, 1, 17, 1, "load2-7". Built before the clock starts, so formatting is
                // not part of the latency.
                const std::string target =
                    ReportQuery::Level(1 + i % 5, 1 + i % 30, i % 3, 10 + i % 50, i % 2, fmt::format("load{}-{}", c, i))
                        .Target();
                const auto start = Clock::now();
                auto res = client.Get(target.c_str());
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                // A failed request still adds its latency below, and so counts in the reports per
                // second as well.
                if (!res || res->status != 200) ++failures;
                latencies[c].push_back(ms);
            }
        });
    for (auto& t : clients) t.join();
    std::vector<double> all;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    // With 200 samples p99 reads index 198, the second largest; the min keeps p = 1 inside the
    // vector.
    auto pct = [&](double p) { return all[std::min(all.size() - 1, static_cast<size_t>(p * all.size()))]; };
    fmt::print("{:<10} {:>9.0f} reports/s   p50 {:.2f} ms   p99 {:.2f} ms   max {:.2f} ms   failures {}   stored {}\n",
               name, all.size() / seconds, pct(0.5), pct(0.99), all.back(), failures.load(), opener()->Count());
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5;
    // The process id keeps runs at the same time in separate folders.
    const auto dir = std::filesystem::temp_directory_path() / fmt::format("cropfit-load-{}", getpid());
    std::filesystem::create_directories(dir);
    Load("sqlite", SqliteReportStore::Opener((dir / "reports.db").string()), seconds);
    std::filesystem::remove_all(dir);
    PostgresCluster cluster(true);
    // Having no PostgreSQL is not an error: the row says why and the exit code stays 0.
    if (cluster.Available())
        Load("postgres", PostgresReportStore::Opener(cluster.Conninfo()), seconds);
    else
        fmt::print("postgres   skipped: {}\n", cluster.Error());
    return 0;
}
