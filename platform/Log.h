#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogRecord {
    LogLevel level;
    std::string text;
};

// The engine log: console plus an optional file in the persistent folder.
// Tests attach a capture to assert on the system's own messages.
class Log {
public:
    static void Write(LogLevel level, const std::string& text);
    static void SetFile(const std::string& path);
    static void SetConsoleLevel(LogLevel level);
    static void SetQuiet(bool quiet);
};

// Collects every record written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogRecord> Records() const;
    bool Contains(const std::string& fragment) const;
    bool Contains(LogLevel level, const std::string& fragment) const;
    size_t Count(const std::string& fragment) const;
    void Clear();

    void Append(LogLevel level, const std::string& text);

private:
    mutable std::mutex mMutex;
    std::vector<LogRecord> mRecords;
};

}  // namespace platform
