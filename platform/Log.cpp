/*
 * Sends a message to the console logger, to the file logger when one is set, and to the captures
 * alive at that moment. All of them hang on one state built at first use, so logging needs no
 * set-up call. That state's mutex guards the list of captures, and each capture guards its records
 * with its own. Write takes the first and then the second, so code that holds a capture's lock
 * must not log.
 */
#include "platform/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/PrivateFile.h"

namespace platform {
namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    std::vector<LogCapture*> captures;
    std::mutex mutex;
};

LogState& State() {
    static LogState state;
    if (!state.console) {
        state.console = spdlog::stderr_color_mt("cropfit");
        state.console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        state.console->set_level(spdlog::level::info);
    }
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    default:
        return spdlog::level::info;
    }
}

}  // namespace

void Log::Write(LogLevel level, const std::string& text) {
    LogState& s = State();
    s.console->log(ToSpd(level), text);
    if (s.file) s.file->log(ToSpd(level), text);
    std::lock_guard lock(s.mutex);
    for (LogCapture* c : s.captures) c->Append(level, text);
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    // The old logger leaves spdlog's registry first, because creating a second one under the same
    // name throws. An empty path therefore just ends file logging.
    spdlog::drop("cropfit-file");
    s.file.reset();
    if (path.empty()) return;
    // The log sits beside the player's store: private, and never written through a link.
    if (std::string error; !PrivateFile::Ensure(path, error)) {
        s.console->warn("log file {} could not be opened: {}", path, error);
        return;
    }
    try {
        // `false` appends to an existing file instead of emptying it.
        s.file = spdlog::basic_logger_mt("cropfit-file", path, false);
        s.file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        // Warnings and errors are flushed at once; info lines may wait in the buffer.
        s.file->flush_on(spdlog::level::warn);
    } catch (const spdlog::spdlog_ex& e) {
        s.console->warn("log file {} could not be opened: {}", path, e.what());
    }
}

void Log::SetConsoleLevel(LogLevel level) { State().console->set_level(ToSpd(level)); }

// Touches the console alone: the file and the captures still get each message. Leaving quiet sets
// info, not the level chosen before.
void Log::SetQuiet(bool quiet) { State().console->set_level(quiet ? spdlog::level::off : spdlog::level::info); }

LogCapture::LogCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

LogCapture::~LogCapture() {
    LogState& s = State();
    // Waits for a Write that is still handing out its record, so no record reaches a capture that
    // is gone.
    std::lock_guard lock(s.mutex);
    std::erase(s.captures, this);
}

void LogCapture::Append(LogLevel level, const std::string& text) {
    std::lock_guard lock(mMutex);
    mRecords.push_back({level, text});
}

// Returns a copy made under the lock, so the caller can walk it while other threads log.
std::vector<LogRecord> LogCapture::Records() const {
    std::lock_guard lock(mMutex);
    return mRecords;
}

bool LogCapture::Contains(const std::string& fragment) const { return Count(fragment) > 0; }

bool LogCapture::Contains(LogLevel level, const std::string& fragment) const {
    std::lock_guard lock(mMutex);
    return std::any_of(mRecords.begin(), mRecords.end(), [&](const LogRecord& r) {
        return r.level == level && r.text.find(fragment) != std::string::npos;
    });
}

// Counts records, not occurrences: a text holding the fragment twice counts once.
size_t LogCapture::Count(const std::string& fragment) const {
    std::lock_guard lock(mMutex);
    return std::count_if(mRecords.begin(), mRecords.end(),
                         [&](const LogRecord& r) { return r.text.find(fragment) != std::string::npos; });
}

void LogCapture::Clear() {
    std::lock_guard lock(mMutex);
    mRecords.clear();
}

}  // namespace platform
