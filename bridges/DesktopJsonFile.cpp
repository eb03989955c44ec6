/*
 * Keeps one JSON object in a named file of the persistent data folder, telling a missing file from
 * an unusable one when reading, and replacing the old file by a rename when writing.
 */
#include "bridges/DesktopJsonFile.h"

#include <filesystem>
#include <fstream>

#include "core/ZRKTools.h"
#include "platform/Engine.h"

std::string DesktopJsonFile::Path() const {
    return (std::filesystem::path(platform::Engine::Get().PersistentDataPath()) / mFileName).string();
}

bool DesktopJsonFile::Exists() const { return std::filesystem::exists(Path()); }

std::optional<nlohmann::json> DesktopJsonFile::Read() const {
    if (!Exists()) return nlohmann::json::object();
    std::ifstream in(Path());
    // With exceptions off, bad JSON comes back as a discarded value, which the next check catches.
    nlohmann::json value = nlohmann::json::parse(in, nullptr, false);
    if (value.is_discarded() || !value.is_object()) {
        ZRKTools::LogError("{0} is not a JSON object; left as it is", Path());
        return std::nullopt;
    }
    return value;
}

bool DesktopJsonFile::Write(const nlohmann::json& value) const {
    std::string path = Path();
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << value.dump(2) << '\n';
        if (!out) {
            ZRKTools::LogError("cannot write {0}", tmp);
            return false;
        }
    }
    // The stream was closed by the end of its block, so the rename follows the last write. The
    // error_code form reports failure instead of throwing.
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) ZRKTools::LogError("cannot replace {0}: {1}", path, ec.message());
    return !ec;
}
