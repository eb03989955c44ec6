#pragma once
#include <httplib.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

// An HTTP server on a free loopback port that records the targets it is asked for. "/slow"
// answers after 0.4 s, "/refuse" with 400 and a reason; everything else with 200.
class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string Url(const std::string& target = "") const;
    std::vector<std::string> Targets();

private:
    httplib::Server mServer;
    int mPort = 0;
    std::thread mThread;
    std::mutex mMutex;
    std::vector<std::string> mTargets;
};

// A loopback port with nothing listening on it.
int ClosedLoopbackPort();
