#pragma once
#include <poll.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridges/HttpTransfer.h"
#include "bridges/HttpWorker.h"

// The http:// requests in flight on the network thread, each on its own connection, all waited
// on by the thread's one poll().
class HttpClient {
public:
    using Clock = HttpTransfer::Clock;

    void Add(std::shared_ptr<HttpWorker::Request> request, Clock::time_point now);
    // Appends one entry per transfer, in order, to what the thread polls.
    void Watch(std::vector<pollfd>& fds) const;
    // The nearest time a transfer is to be stepped at, whatever its socket does.
    std::optional<Clock::time_point> NextDeadline() const;
    // Steps each transfer with its entry of those Watch appended; drops the finished ones.
    void Step(const pollfd* polled, Clock::time_point now);
    bool Empty() const { return mTransfers.empty(); }
    // Ends what is still running with `error`.
    void Abandon(const std::string& error);

private:
    std::vector<std::unique_ptr<HttpTransfer>> mTransfers;
};
