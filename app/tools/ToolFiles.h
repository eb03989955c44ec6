#pragma once
#include <string>
#include <vector>

#include "storage/ZRKDes.h"

// File access for the tools; failures throw ToolError with the file named.
class ToolFiles {
public:
    static ZRKDes::Bytes Read(const std::string& path);
    // Writes beside `path` and renames over it, so a failed run leaves nothing half written.
    static void WriteAtomic(const std::string& path, const std::string& bytes);
};
