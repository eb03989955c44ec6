/*
 * Writes the text to a ".part" file next to the target and renames it over the target once the
 * data is flushed.
 */
#include "tools/FileWriter.h"

#include <filesystem>
#include <fstream>

bool FileWriter::Write(const std::string& path, const std::string& text, std::string& error) {
    namespace fs = std::filesystem;
    const std::string tmp = path + ".part";
    {
        // Its block ends before the rename, so the file is closed by then.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(text.data(), static_cast<std::streamsize>(text.size())) || !out.flush()) {
            error = "cannot write " + path;
            std::error_code ignore;
            fs::remove(tmp, ignore);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) {
        // The message is built before the removal, which overwrites ec.
        error = path + ": " + ec.message();
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}
