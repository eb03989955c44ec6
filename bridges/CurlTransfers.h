#pragma once
#include <poll.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bridges/CurlLibrary.h"
#include "bridges/HttpWorker.h"

// The https:// requests in flight, on libcurl's multi interface (so they share the network
// thread and its kept-alive connections).
class CurlTransfers {
public:
    // nullptr when libcurl cannot be loaded (the reason is logged once).
    static std::unique_ptr<CurlTransfers> Make();
    ~CurlTransfers();
    CurlTransfers(const CurlTransfers&) = delete;
    CurlTransfers& operator=(const CurlTransfers&) = delete;

    void Add(std::shared_ptr<HttpWorker::Request> request);
    // Moves the transfers on and finishes those that have ended.
    void Perform();
    // Waits up to `timeoutMs` (-1: no limit) for libcurl's sockets or one of `fds`, whose
    // revents it sets.
    void Wait(std::vector<pollfd>& fds, int timeoutMs);
    bool Empty() const { return mRunning.empty(); }
    // Ends what is still running with `error`.
    void Abandon(const std::string& error);

private:
    struct Transfer;
    CurlTransfers(const CurlLibrary& curl, CURLM* multi);
    void Remove(CURL* easy);

    const CurlLibrary& mCurl;
    CURLM* mMulti;
    std::map<CURL*, std::unique_ptr<Transfer>> mRunning;
};
