/*
 * Sends a fixed byte string to each client over a plain socket, whatever was asked. The
 * constructor binds and starts one thread, which accepts a connection, collects its head, answers
 * and moves on to the next. Every wait for input goes through Readable, which also watches the
 * stop flag so that the destructor can end the thread.
 */
#include "tests/support/engine/RawAnswerServer.h"

#include <netinet/in.h>
#include <poll.h>
#include <unistd.h>

RawAnswerServer::RawAnswerServer(std::string answer, After after, int family)
    : mAnswer(std::move(answer)), mAfter(after), mFamily(family) {
    sockaddr_storage address{};
    socklen_t size = 0;
    if (family == AF_INET6) {
        auto& v6 = reinterpret_cast<sockaddr_in6&>(address);
        v6.sin6_family = AF_INET6;
        v6.sin6_addr = in6addr_loopback;
        size = sizeof v6;
    } else {
        auto& v4 = reinterpret_cast<sockaddr_in&>(address);
        v4.sin_family = AF_INET;
        v4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        size = sizeof v4;
    }
    const int fd = socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    auto* any = reinterpret_cast<sockaddr*>(&address);
    // The port was left 0, so the system picks one and getsockname writes it back into the
    // address. On failure mListen stays -1 and no thread starts.
    if (fd < 0 || bind(fd, any, size) != 0 || listen(fd, 8) != 0 || getsockname(fd, any, &size) != 0) {
        if (fd >= 0) close(fd);
        return;
    }
    mListen = fd;
    mPort = ntohs(family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(address).sin6_port
                                     : reinterpret_cast<sockaddr_in&>(address).sin_port);
    mThread = std::thread([this] { Serve(); });
}

RawAnswerServer::~RawAnswerServer() {
    // The flag ends the thread's waits, and the listening socket is closed only after the join, so
    // the thread never polls a closed descriptor.
    mStop = true;
    if (mThread.joinable()) mThread.join();
    if (mListen >= 0) close(mListen);
}

std::string RawAnswerServer::Url(const std::string& target) const {
    const std::string host = mFamily == AF_INET6 ? "[::1]" : "127.0.0.1";
    return "http://" + host + ":" + std::to_string(mPort) + target;
}

std::vector<std::string> RawAnswerServer::Heads() {
    std::lock_guard lock(mMutex);
    return mHeads;
}

void RawAnswerServer::Serve() {
    while (Readable(mListen)) {
        // Close-on-exec keeps programs started by the tests from inheriting the connection and
        // holding it open.
        const int client = accept4(mListen, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        Answer(client);
        close(client);
    }
}

void RawAnswerServer::Answer(int client) {
    std::string head;
    char buffer[4096];
    // The blank line may arrive split over two reads, so the whole text so far is searched. If the
    // client closes early, the incomplete head is still recorded.
    while (head.find("\r\n\r\n") == std::string::npos && Readable(client)) {
        const ssize_t got = read(client, buffer, sizeof buffer);
        if (got <= 0) break;
        head.append(buffer, static_cast<size_t>(got));
    }
    {
        std::lock_guard lock(mMutex);
        mHeads.push_back(head);
    }
    for (size_t sent = 0; sent < mAnswer.size();) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error instead of a SIGPIPE that would end the test process.
        const ssize_t wrote = send(client, mAnswer.data() + sent, mAnswer.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0) return;
        sent += static_cast<size_t>(wrote);
    }
    // Holding reads and drops further input until the client closes or the server stops; no other
    // connection is served meanwhile.
    if (mAfter == After::Hold)
        while (Readable(client) && read(client, buffer, sizeof buffer) > 0) {
        }
}

bool RawAnswerServer::Readable(int fd) {
    // The 20 ms timeout bounds how late a stop is noticed. A hang-up also counts as readable, and
    // the following read then reports the end.
    pollfd wanted{fd, POLLIN, 0};
    while (!mStop)
        if (poll(&wanted, 1, 20) > 0) return true;
    return false;
}
