/*
 * Carries one GET from its address to its answer, without blocking on the socket. The constructor
 * calls Start(), which looks up the host and has ConnectNext() open the first connection; after
 * that Step() moves it through Connecting, Sending and Receiving. A failed or overdue connection
 * leads back to ConnectNext() until no address is left. Each ending here goes through Finish(),
 * which hands over the result and lets go of mRequest; Finished() tests just that, and Finish()
 * must not run a second time.
 */
#include "bridges/HttpTransfer.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::string Seconds(std::chrono::milliseconds time) { return std::to_string(time.count() / 1000) + " s"; }

bool WouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

}  // namespace

HttpTransfer::HttpTransfer(std::shared_ptr<HttpWorker::Request> request, Clock::time_point now)
    : mRequest(std::move(request)),
      mConnectBy(now + HttpWorker::CONNECT_TIMEOUT),
      mTotalBy(now + HttpWorker::TOTAL_TIMEOUT),
      mAttemptBy(mConnectBy) {
    Start(now);
}

void HttpTransfer::Start(Clock::time_point now) {
    std::string error;
    mUrl = HttpUrl::Parse(mRequest->url, error);
    if (!mUrl) return Finish(error);
    addrinfo hints{};
    // No family is set, so the list can hold both IPv4 and IPv6 addresses.
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    const int failed = getaddrinfo(mUrl->host.c_str(), mUrl->port.c_str(), &hints, &mAddresses);
    if (failed != 0) return Finish("Couldn't resolve host " + mUrl->host + ": " + gai_strerror(failed));
    mNext = mAddresses;
    // Connection: close lets the answer end with the connection when it has no length.
    mOut = "GET " + mUrl->target + " HTTP/1.1\r\nHost: " + mUrl->authority + "\r\nConnection: close\r\n\r\n";
    ConnectNext(now);
}

HttpTransfer::~HttpTransfer() {
    CloseSocket();
    if (mAddresses) freeaddrinfo(mAddresses);
}

pollfd HttpTransfer::Wanted() const {
    // A pending connect reports its end, good or bad, as the socket becoming writable, so
    // Connecting waits for POLLOUT as Sending does.
    return {mSocket, static_cast<short>(mPhase == Phase::Receiving ? POLLIN : POLLOUT), 0};
}

void HttpTransfer::Step(short revents, Clock::time_point now) {
    if (Finished()) return;
    // The socket comes before the deadlines, so an answer completed by this very read still counts
    // when time has run out.
    if (revents != 0) {
        switch (mPhase) {
        case Phase::Connecting:
            Connected(now);
            break;
        case Phase::Sending:
            Send();
            break;
        case Phase::Receiving:
            Receive();
            break;
        }
        if (Finished()) return;
    }
    if (now >= mTotalBy)
        return Finish("No complete answer from " + Where() + " within " + Seconds(HttpWorker::TOTAL_TIMEOUT));
    // mAttemptBy closes one address's turn, mConnectBy the whole connecting. For the last address
    // they are equal, so its timeout is reported as the overall one.
    if (mPhase != Phase::Connecting || now < mAttemptBy) return;
    if (now >= mConnectBy)
        return Finish("Connecting to " + Where() + " timed out after " + Seconds(HttpWorker::CONNECT_TIMEOUT));
    mConnectError = "timed out";
    ConnectNext(now);
}

void HttpTransfer::Finish(std::string error) {
    CloseSocket();
    mRequest->Finish(std::move(error));
    mRequest.reset();
}

void HttpTransfer::ConnectNext(Clock::time_point now) {
    CloseSocket();
    while (mNext) {
        const addrinfo& address = *mNext;
        mNext = mNext->ai_next;
        mSocket = socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
        if (mSocket >= 0 && (connect(mSocket, address.ai_addr, address.ai_addrlen) == 0 || errno == EINPROGRESS)) {
            // Each address gets its share of the connect time left, so that one which never
            // answers leaves time for the next.
            int left = 1;
            // The current address counts too. With 30 s left and three addresses it gets 10 s; if
            // it fails at once, the next gets 30 / 2 = 15 s.
            for (const addrinfo* next = mNext; next; next = next->ai_next) ++left;
            mAttemptBy = now + (mConnectBy - now) / left;
            return;  // poll() reports the outcome
        }
        // Read before CloseSocket(), as close() may change errno.
        mConnectError = std::strerror(errno);
        CloseSocket();
    }
    Finish("Couldn't connect to " + Where() + ": " + mConnectError);
}

void HttpTransfer::Connected(Clock::time_point now) {
    int problem = 0;
    socklen_t size = sizeof problem;
    // SO_ERROR holds how the connect ended; poll() waking up does not say that it succeeded.
    if (getsockopt(mSocket, SOL_SOCKET, SO_ERROR, &problem, &size) != 0) problem = errno;
    if (problem != 0) {
        mConnectError = std::strerror(problem);
        return ConnectNext(now);
    }
    mPhase = Phase::Sending;
    Send();
}

void HttpTransfer::Send() {
    while (mSent < mOut.size()) {
        // MSG_NOSIGNAL turns a connection closed by the server into an error here instead of a
        // SIGPIPE, which by default ends the process. mSent keeps the place when the socket takes
        // only a part.
        const ssize_t sent = send(mSocket, mOut.data() + mSent, mOut.size() - mSent, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && WouldBlock(errno)) return;
        if (sent < 0) return Finish("Sending to " + Where() + " failed: " + std::strerror(errno));
        mSent += static_cast<size_t>(sent);
    }
    mPhase = Phase::Receiving;
}

void HttpTransfer::Receive() {
    // One read a wake-up, so that a server which keeps sending cannot hold up the others.
    char buffer[16 * 1024];
    ssize_t got = 0;
    do got = recv(mSocket, buffer, sizeof buffer, 0);
    while (got < 0 && errno == EINTR);
    if (got < 0 && WouldBlock(errno)) return;
    if (got < 0) return Finish("Receiving from " + Where() + " failed: " + std::strerror(errno));
    // recv() giving 0 means the server has closed the connection, which completes a body without a
    // length and fails any other unfinished answer.
    const auto state = got == 0 ? mAnswer.Closed() : mAnswer.Feed({buffer, static_cast<size_t>(got)});
    if (state == HttpAnswer::State::Bad) return Finish(mAnswer.Problem());
    if (state == HttpAnswer::State::Complete) Finish(HttpWorker::StatusError(mAnswer.Status(), mAnswer.BodyStart()));
}

void HttpTransfer::CloseSocket() {
    if (mSocket >= 0) close(mSocket);
    mSocket = -1;
}

std::string HttpTransfer::Where() const { return mUrl->host + " port " + mUrl->port; }
