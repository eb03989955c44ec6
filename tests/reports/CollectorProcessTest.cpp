#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <iterator>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "reports/SqliteReportStore.h"
#include "tests/reports/ReportQuery.h"
#include "tests/support/engine/EngineFixture.h"

namespace {

// The collector program itself, started with a pipe on its standard output.
class Collector {
public:
    explicit Collector(const std::vector<std::string>& args) {
        int out[2];
        if (pipe(out) != 0) return;
        std::vector<std::string> all = {BinDir() + "/cropfit-reports"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        mPid = fork();
        if (mPid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        mOut = out[0];
    }
    ~Collector() {
        if (mPid > 0) Kill(SIGTERM);
        if (mOut >= 0) close(mOut);
    }
    // The first line it prints, which names where it listens.
    std::string FirstLine() {
        std::string line;
        char c;
        while (read(mOut, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }
    int Kill(int signal) {
        kill(mPid, signal);
        return Wait();
    }
    int Wait() {
        int status = 0;
        waitpid(mPid, &status, 0);
        mPid = -1;
        return status;
    }

private:
    pid_t mPid = -1;
    int mOut = -1;
};

int PortOf(const std::string& line) {
    const size_t colon = line.rfind(':', line.find("/ "));
    return colon == std::string::npos ? -1 : std::atoi(line.c_str() + colon + 1);
}

class CollectorProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = std::filesystem::temp_directory_path() / ("cropfit-collector-" + std::to_string(getpid()));
        std::filesystem::remove_all(mDir);
        std::filesystem::create_directories(mDir);
    }
    void TearDown() override { std::filesystem::remove_all(mDir); }
    std::string Db() const { return (mDir / "reports.db").string(); }
    std::filesystem::path mDir;
};

TEST_F(CollectorProcessTest, AKillDuringLoadLosesNoAcknowledgedReport) {
    Collector collector({"--port", "0", "--db", Db()});
    const std::string line = collector.FirstLine();
    const int port = PortOf(line);
    ASSERT_GT(port, 0) << line;
    EXPECT_NE(line.find("http://127.0.0.1:"), std::string::npos) << "loopback unless told otherwise";

    std::mutex mutex;
    std::set<std::string> acknowledged;
    std::atomic<bool> stop{false};
    std::vector<std::thread> clients;
    for (int c = 0; c < 6; ++c)
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            for (int i = 0; !stop; ++i) {
                const std::string token = "k" + std::to_string(c) + "-" + std::to_string(i);
                auto res = client.Get(ReportQuery::Level(1, 1, 2, 10, 0, token).Target().c_str());
                if (!res) return;  // the collector is gone
                if (res->status == 200) {
                    std::lock_guard lock(mutex);
                    acknowledged.insert(token);
                }
            }
        });
    while (true) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::lock_guard lock(mutex);
        if (acknowledged.size() > 2000) break;
    }
    const int status = collector.Kill(SIGKILL);
    stop = true;
    for (auto& t : clients) t.join();
    EXPECT_TRUE(WIFSIGNALED(status));

    std::set<std::string> stored;
    SqliteReportStore(Db()).ReadLevels([&](const ReportStore::LevelRow& row) { stored.insert(row.token); });
    std::vector<std::string> lost;
    std::set_difference(acknowledged.begin(), acknowledged.end(), stored.begin(), stored.end(),
                        std::back_inserter(lost));
    EXPECT_TRUE(lost.empty()) << lost.size() << " acknowledged reports lost, e.g. " << lost.front();
}

TEST_F(CollectorProcessTest, ExitsWithAnErrorWhenItCannotStart) {
    const std::vector<std::vector<std::string>> cases = {
        {"--db", Db(), "--postgres", "dbname=x"},                      // two stores
        {"--postgres", "host=/nonexistent-folder connect_timeout=2"},  // no server there
        {"--db", Db(), "--bind", "192.0.2.1"},                         // not an address of this machine
        {"--db", (mDir / "missing/folder/reports.db").string()},
    };
    for (const auto& args : cases) {
        Collector collector(args);
        const int status = collector.Wait();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << args[0] << " " << args[1];
    }
}

}  // namespace
