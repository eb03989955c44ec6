#pragma once
#include <string>

namespace platform {

// The player's own files: created readable by the owner only, and never through a link, so
// a file in the data folder cannot be used to write somewhere else.
class PrivateFile {
public:
    // Creates `path` (mode 600) when missing and narrows an existing one to 600. False, with
    // the reason in `error`, when it is a link or cannot be created.
    static bool Ensure(const std::string& path, std::string& error);
};

}  // namespace platform
