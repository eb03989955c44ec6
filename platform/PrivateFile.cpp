/*
 * Opens or creates the file without following a link, then sets its mode through the descriptor,
 * so both steps act on the same file.
 */
#include "platform/PrivateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

bool PrivateFile::Ensure(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = errno == ELOOP ? "it is a link" : std::strerror(errno);
        return false;
    }
    // The mode passed to open applies only to a new file.
    const bool ok = ::fchmod(fd, 0600) == 0;
    if (!ok) error = std::strerror(errno);
    ::close(fd);
    return ok;
}

}  // namespace platform
