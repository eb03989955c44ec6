/*
 * Joins a root, folder, asset name and extension into a path, after SafeName has vetted the name.
 * Only the name is checked; the other parts are used as given.
 */
#include "platform/AssetPath.h"

namespace platform {

bool AssetPath::SafeName(std::string_view name) {
    // Backslashes and colons are separators and drive marks on Windows, and a NUL would cut the
    // path short in C file calls.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find(':') != std::string_view::npos || name.find('\0') != std::string_view::npos)
        return false;
    // Every slash-separated part must be a plain name.
    size_t start = 0;
    // The <= lets a trailing slash be caught: for "a/" the second pass starts at 2, the size, and
    // finds an empty part.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string AssetPath::Resolve(const std::string& root, std::string_view folder, std::string_view name,
                               std::string_view extension) {
    if (!SafeName(name)) return {};
    std::string path = root;
    if (!path.empty() && path.back() != '/') path += '/';
    path.append(folder).append("/").append(name).append(extension);
    return path;
}

}  // namespace platform
