/*
 * Keeps the running transfers and steps them by position: entry i of what Watch() appended belongs
 * to transfer i in Step(), so none may be added or abandoned between the two.
 */
#include "bridges/HttpClient.h"

#include <algorithm>

void HttpClient::Add(std::shared_ptr<HttpWorker::Request> request, Clock::time_point now) {
    auto transfer = std::make_unique<HttpTransfer>(std::move(request), now);
    // A bad address or a failed lookup ends a transfer inside its constructor, and a finished one
    // is not kept.
    if (!transfer->Finished()) mTransfers.push_back(std::move(transfer));
}

void HttpClient::Watch(std::vector<pollfd>& fds) const {
    for (const auto& transfer : mTransfers) fds.push_back(transfer->Wanted());
}

std::optional<HttpClient::Clock::time_point> HttpClient::NextDeadline() const {
    std::optional<Clock::time_point> nearest;
    for (const auto& transfer : mTransfers)
        if (!nearest || transfer->Deadline() < *nearest) nearest = transfer->Deadline();
    return nearest;
}

void HttpClient::Step(const pollfd* polled, Clock::time_point now) {
    for (size_t i = 0; i < mTransfers.size(); ++i) mTransfers[i]->Step(polled[i].revents, now);
    // Dropped only after the loop, since erasing inside it would shift the transfers against their
    // entries.
    std::erase_if(mTransfers, [](const auto& transfer) { return transfer->Finished(); });
}

void HttpClient::Abandon(const std::string& error) {
    for (const auto& transfer : mTransfers) transfer->Finish(error);
    mTransfers.clear();
}
