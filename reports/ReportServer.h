#pragma once
#include <memory>
#include <string>
#include <thread>

#include "reports/ReportStore.h"

namespace httplib {
class Server;
}
class ReportWriter;

// The collector: takes the game's report requests, stores what passes the checks through
// the one writer, and serves the dashboard and its data.
class ReportServer {
public:
    static constexpr const char* REPORT_PATH = "/apns/app_analyse6.php";

    explicit ReportServer(StoreOpener openStore);
    ~ReportServer();
    ReportServer(const ReportServer&) = delete;
    ReportServer& operator=(const ReportServer&) = delete;

    // Binds and starts serving on its own threads; port 0 picks a free one. Returns the port,
    // or -1 when the address cannot be bound.
    int Start(const std::string& address, int port);
    void Stop();

private:
    StoreOpener mOpenStore;
    std::unique_ptr<ReportWriter> mWriter;
    std::unique_ptr<httplib::Server> mServer;
    std::thread mThread;
    int mListenSocket = -1;
};
