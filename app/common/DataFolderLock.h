#pragma once
#include <string>

// A lock file held while a program runs on a data folder, so a second copy of it cannot
// write the same store. The system drops the lock when the process ends, however it ends.
class DataFolderLock {
public:
    DataFolderLock() = default;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    enum class Result { Held, Taken, Failed };
    // Held: the file names this process; Taken: another process holds it (its id, as the file
    // names it, in `error`); Failed: the file cannot be opened or locked (the reason in `error`).
    Result Acquire(const std::string& path, std::string& error);

private:
    int mFd = -1;
};
