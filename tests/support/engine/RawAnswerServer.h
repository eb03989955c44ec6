#pragma once
#include <sys/socket.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A loopback TCP server for answers a real HTTP server would not give. Each connection, one at a
// time: it reads the request's head, records it, writes `answer` byte for byte and then closes or
// holds the connection until the client closes it.
class RawAnswerServer {
public:
    enum class After { Close, Hold };

    // `family` AF_INET (127.0.0.1) or AF_INET6 (::1).
    explicit RawAnswerServer(std::string answer, After after = After::Close, int family = AF_INET);
    ~RawAnswerServer();
    RawAnswerServer(const RawAnswerServer&) = delete;
    RawAnswerServer& operator=(const RawAnswerServer&) = delete;

    // False when the machine has no loopback address of that family.
    bool Listening() const { return mListen >= 0; }
    int Port() const { return mPort; }
    std::string Url(const std::string& target) const;
    // The request heads received, one per connection.
    std::vector<std::string> Heads();

private:
    void Serve();
    void Answer(int client);
    // Waits for `fd` to be readable; false once the server is stopping.
    bool Readable(int fd);

    std::string mAnswer;
    After mAfter;
    int mFamily;
    int mListen = -1;
    int mPort = 0;
    std::atomic<bool> mStop{false};
    std::mutex mMutex;
    std::vector<std::string> mHeads;
    std::thread mThread;
};
