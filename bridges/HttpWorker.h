#pragma once
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// Fire-and-forget GET requests on one network thread, any number at once. http:// goes over our
// own sockets; https:// through libcurl, which is loaded only by the first https:// request (it
// maps some thirty libraries and holds megabytes for the rest of the run). The main thread only
// queues a request and later polls its state; it never waits on the network. The thread starts
// with the first request; when the worker goes, what was asked for still gets a second to be sent
// and answered.
class HttpWorker {
public:
    struct Request {
        std::string url;
        std::atomic<bool> done{false};
        std::string error;  // empty on success; written before done is set

        void Finish(std::string why) {
            error = std::move(why);
            done.store(true, std::memory_order_release);
        }
    };

    // Generous: a report is tiny, but a phone may sit on a slow network.
    static constexpr std::chrono::milliseconds CONNECT_TIMEOUT{10000};
    static constexpr std::chrono::milliseconds TOTAL_TIMEOUT{30000};
    // Kept of an error answer's body, so a refusal's reason reaches the log.
    static constexpr size_t ERROR_BODY_LIMIT = 200;
    // The error for an answer's status and the start of its body: empty below 400.
    static std::string StatusError(long status, const std::string& bodyStart);
    // Appends what of `bytes` the body's kept start still has room for.
    static void KeepBodyStart(std::string& body, std::string_view bytes) {
        if (body.size() < ERROR_BODY_LIMIT) body.append(bytes.substr(0, ERROR_BODY_LIMIT - body.size()));
    }

    HttpWorker() = default;
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    std::shared_ptr<const Request> Get(const std::string& url);

private:
    void Run();
    void Wake();

    std::mutex mMutex;
    std::vector<std::shared_ptr<Request>> mQueued;
    bool mStopping = false;
    int mWake = -1;  // eventfd the network thread waits on beside its sockets; made with the thread
    std::thread mThread;
};
