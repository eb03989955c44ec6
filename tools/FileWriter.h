#pragma once
#include <string>

// Writes a whole file through a temporary beside it, so a failed write leaves no half file.
class FileWriter {
public:
    // false with `error` set when the file could not be written.
    static bool Write(const std::string& path, const std::string& text, std::string& error);
};
