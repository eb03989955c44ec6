/*
 * Serves every GET path from a thread of its own and records the requested targets for the test to
 * read. The handler and Targets run on different threads, so the list is shared under a mutex.
 */
#include "tests/support/engine/LoopbackServer.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

LoopbackServer::LoopbackServer() {
    mServer.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        // The wait comes before the lock, so a slow request does not block Targets or other
        // requests. Its target is recorded only after the delay.
        if (req.path == "/slow") std::this_thread::sleep_for(std::chrono::milliseconds(400));
        if (req.path == "/refuse") {
            res.status = 400;
            res.set_content("bad option", "text/plain");
        }
        std::lock_guard lock(mMutex);
        mTargets.push_back(req.target);
    });
    mServer.set_keep_alive_timeout(1);  // so that stopping does not wait for the client's idle connection
    // Binding here rather than in the thread means the port is known, and Url usable, once the
    // constructor returns.
    mPort = mServer.bind_to_any_port("127.0.0.1");
    mThread = std::thread([this] { mServer.listen_after_bind(); });
}

LoopbackServer::~LoopbackServer() {
    // stop makes listen_after_bind return; without it the join would wait forever.
    mServer.stop();
    mThread.join();
}

std::string LoopbackServer::Url(const std::string& target) const {
    return "http://127.0.0.1:" + std::to_string(mPort) + target;
}

std::vector<std::string> LoopbackServer::Targets() {
    std::lock_guard lock(mMutex);
    return mTargets;
}

int ClosedLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free one, which getsockname reads back. The socket never
    // listens and is closed before the port is returned.
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}
