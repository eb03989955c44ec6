#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Fire-and-forget GET requests on one network thread (libcurl's multi interface, so any
// number of requests share the thread and its kept-alive connections). The main thread
// only queues a request and later polls its state; it never waits on the network. The thread,
// and libcurl with it, start with the first request; when the worker goes, what was asked for
// still gets a second to be sent and answered.
class HttpWorker {
public:
    struct Request {
        std::string url;
        std::atomic<bool> done{false};
        std::string error;  // empty on success; written before done is set
    };

    HttpWorker() = default;
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    std::shared_ptr<const Request> Get(const std::string& url);

private:
    void Run();
    // Ends what is queued with `error` (no network to send it on).
    void FailQueued(const std::string& error);

    std::mutex mMutex;
    std::vector<std::shared_ptr<Request>> mQueued;
    bool mStopping = false;
    bool mNoNetwork = false;  // libcurl could not be loaded
    void* mMulti = nullptr;   // CURLM*, made by the network thread; set under the mutex
    std::thread mThread;
};
