#pragma once
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Fire-and-forget GET requests on one network thread (libcurl's multi interface, so any
// number of requests share the thread and its kept-alive connections). The main thread
// only queues a request and later polls its state; it never waits on the network.
class HttpWorker {
public:
    struct Request {
        std::string url;
        std::atomic<bool> done{false};
        std::string error;  // empty on success; written before done is set
    };

    HttpWorker();
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    std::shared_ptr<const Request> Get(const std::string& url);

private:
    void Run();

    std::mutex mMutex;
    std::vector<std::shared_ptr<Request>> mQueued;
    bool mStopping = false;
    void* mMulti = nullptr;  // CURLM*, touched by the network thread (and curl_multi_wakeup)
    std::thread mThread;
};
