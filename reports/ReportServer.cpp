#include "reports/ReportServer.h"

#include <fmt/format.h>
#include <httplib.h>
#include <sys/socket.h>

#include <chrono>

#include "reports/DashboardData.h"
#include "reports/DashboardPage.h"
#include "reports/ReportParser.h"
#include "reports/ReportWriter.h"

namespace {

constexpr size_t SERVER_THREADS = 64;
constexpr size_t KEEP_ALIVE_REQUESTS = 10000;

int64_t NowMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Runs a dashboard request on a connection of its own; a store that cannot be read is a 503.
template <typename F>
void WithStore(const StoreOpener& open, httplib::Response& res, F answer) {
    try {
        auto store = open();
        answer(*store);
    } catch (const StoreError& e) {
        res.status = 503;
        res.set_content(std::string("store unavailable: ") + e.what() + "\n", "text/plain");
    }
}

}  // namespace

ReportServer::ReportServer(StoreOpener openStore)
    : mOpenStore(std::move(openStore)),
      mWriter(std::make_unique<ReportWriter>(mOpenStore())),
      mServer(std::make_unique<httplib::Server>()) {
    // Answers are small and clients wait for each: sending at once saves the delayed-ACK wait.
    mServer->set_tcp_nodelay(true);
    // A kept-alive connection holds a thread until it idles out: many threads, many requests each.
    mServer->new_task_queue = [] { return new httplib::ThreadPool(SERVER_THREADS); };
    mServer->set_keep_alive_max_count(KEEP_ALIVE_REQUESTS);
    mServer->set_socket_options([this](int sock) {
        httplib::default_socket_options(sock);
        mListenSocket = sock;
    });
    mServer->Get(REPORT_PATH, [this](const httplib::Request& req, httplib::Response& res) {
        const size_t query = req.target.find('?');
        const size_t queryLength = query == std::string::npos ? 0 : req.target.size() - query - 1;
        ReportParser::Outcome outcome = ReportParser::Parse(req.params, queryLength);
        if (!outcome.report) {
            res.status = 400;
            res.set_content(outcome.reason + "\n", "text/plain");
            return;
        }
        outcome.report->receivedAt = NowMillis();
        if (mWriter->Submit(std::move(*outcome.report)).get()) {
            res.set_content("ok\n", "text/plain");
        } else {
            res.status = 503;
            res.set_content("not stored\n", "text/plain");
        }
    });
    mServer->Get("/", [this](const httplib::Request&, httplib::Response& res) {
        WithStore(mOpenStore, res, [&](ReportStore& store) {
            res.set_content(DashboardPage::Render(DashboardData::Read(store)), "text/html; charset=utf-8");
        });
    });
    mServer->Get("/funnel.csv", [this](const httplib::Request&, httplib::Response& res) {
        WithStore(mOpenStore, res,
                  [&](ReportStore& store) { res.set_content(DashboardData::Read(store).FunnelCsv(), "text/csv"); });
    });
    mServer->Get("/purchases.csv", [this](const httplib::Request&, httplib::Response& res) {
        WithStore(mOpenStore, res,
                  [&](ReportStore& store) { res.set_content(DashboardData::Read(store).PurchasesCsv(), "text/csv"); });
    });
}

ReportServer::~ReportServer() { Stop(); }

int ReportServer::Start(const std::string& address, int port) {
    const int bound =
        port == 0 ? mServer->bind_to_any_port(address) : (mServer->bind_to_port(address, port) ? port : -1);
    if (bound < 0) return -1;
    // The library listens with a queue of 5, so a burst of new connections waits a second for
    // a retry; a longer queue takes the burst at once.
    ::listen(mListenSocket, SOMAXCONN);
    mThread = std::thread([this] { mServer->listen_after_bind(); });
    return bound;
}

void ReportServer::Stop() {
    if (!mThread.joinable()) return;
    mServer->stop();
    mThread.join();
}
