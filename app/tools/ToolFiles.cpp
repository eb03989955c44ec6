/*
 * Reads whole files and writes them by way of a temporary file that is renamed into place.
 * Failures become ToolError with the path in the message.
 */
#include "app/tools/ToolFiles.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/tools/ToolCommands.h"

ZRKDes::Bytes ToolFiles::Read(const std::string& path) {
    std::error_code ec;
    // On some platforms a folder opens as a stream and fails only on reading, so it is caught here
    // with a clear message.
    if (std::filesystem::is_directory(path, ec)) throw ToolError("cannot read " + path + ": it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ToolError("cannot read " + path + ": " + std::strerror(errno));
    ZRKDes::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw ToolError("cannot read " + path);
    return bytes;
}

void ToolFiles::WriteAtomic(const std::string& path, const std::string& bytes) {
    // Kept in the target's folder so the rename stays within one file system.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) throw ToolError("cannot write " + path + ": " + std::strerror(errno));
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a late write error shows up before the rename replaces
        // the old file.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            throw ToolError("cannot write " + path);
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        throw ToolError("cannot write " + path + ": " + ec.message());
    }
}
