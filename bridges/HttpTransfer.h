#pragma once
#include <netdb.h>
#include <poll.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "bridges/HttpAnswer.h"
#include "bridges/HttpUrl.h"
#include "bridges/HttpWorker.h"

// One http:// GET on a connection of its own: resolve the host, connect to each of its addresses
// in turn, send the request, read the answer. Stepped by the network thread as poll() reports its
// socket ready or a deadline passes; finishes its request when it ends, one way or another.
class HttpTransfer {
public:
    using Clock = std::chrono::steady_clock;

    HttpTransfer(std::shared_ptr<HttpWorker::Request> request, Clock::time_point now);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    bool Finished() const { return !mRequest; }
    // What it waits for on its socket.
    pollfd Wanted() const;
    // When it is to be stepped even if its socket stays quiet.
    Clock::time_point Deadline() const { return mPhase == Phase::Connecting ? mAttemptBy : mTotalBy; }
    // Acts on what poll() reported for its socket (0 for nothing) and on its deadlines.
    void Step(short revents, Clock::time_point now);
    void Finish(std::string error);

private:
    enum class Phase { Connecting, Sending, Receiving };
    void Start(Clock::time_point now);
    void ConnectNext(Clock::time_point now);
    void Connected(Clock::time_point now);
    void Send();
    void Receive();
    void CloseSocket();
    std::string Where() const;

    std::shared_ptr<HttpWorker::Request> mRequest;  // null once finished
    std::optional<HttpUrl> mUrl;
    addrinfo* mAddresses = nullptr;
    const addrinfo* mNext = nullptr;  // the address to try when the current one fails
    std::string mConnectError;        // why the last address failed
    int mSocket = -1;
    Phase mPhase = Phase::Connecting;
    std::string mOut;
    size_t mSent = 0;
    HttpAnswer mAnswer;
    Clock::time_point mConnectBy, mTotalBy, mAttemptBy;
};
