#include "app/common/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

DataFolderLock::~DataFolderLock() {
    if (mFd >= 0) close(mFd);
}

DataFolderLock::Result DataFolderLock::Acquire(const std::string& path, std::string& error) {
    // Never through a link: the lock file is the player's, inside the folder.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = std::strerror(errno);
        return Result::Failed;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int why = errno;
        close(fd);
        if (why == EWOULDBLOCK) {
            error.clear();
            if (std::ifstream in(path); in) std::getline(in, error);
            return Result::Taken;
        }
        error = std::strerror(why);
        return Result::Failed;
    }
    // The holder's process id, for the message a second copy shows; the lock holds without it.
    std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) == 0) (void)!write(fd, pid.data(), pid.size());
    if (mFd >= 0) close(mFd);
    mFd = fd;
    return Result::Held;
}
