/*
 * Keeps string and integer settings in two maps that are filled from one JSON file on first
 * access. Every public call goes through Load first, and a setter that changes something rewrites
 * the whole file. A key lives in at most one of the maps, which lets both be merged into a single
 * flat object on saving.
 */
#include "platform/StoredSettings.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace platform {

namespace {
std::filesystem::path FilePath() {
    return std::filesystem::path(Engine::Get().PersistentDataPath()) / StoredSettings::FILE_NAME;
}
}  // namespace

void StoredSettings::Load() {
    if (mLoaded) return;
    // Set before reading, so a missing or broken file is tried once and not at every access.
    mLoaded = true;
    std::ifstream in(FilePath());
    if (!in) return;
    // With exceptions turned off, malformed text yields a discarded value, tested below.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Write(LogLevel::Error, FilePath().string() + ": not a settings file; starting from defaults");
        return;
    }
    // Values of other kinds, such as fractions or booleans, are not taken in, so the next Save
    // drops them from the file.
    for (auto& [key, value] : doc.items()) {
        if (value.is_string())
            mStrings[key] = value.get<std::string>();
        else if (value.is_number_integer())
            mInts[key] = value.get<int>();
    }
}

void StoredSettings::Save() const {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : mStrings) doc[key] = value;
    for (const auto& [key, value] : mInts) doc[key] = value;
    // Written beside and renamed, so a crash never leaves half a file.
    std::filesystem::path path = FilePath(), temp = path;
    temp += ".tmp";
    {
        // The enclosing block closes the stream, flushing it, before the rename below.
        std::ofstream out(temp, std::ios::trunc);
        out << doc.dump(1);
        if (!out) {
            Log::Write(LogLevel::Error, temp.string() + ": cannot be written");
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    // A failed write or rename is only logged; the new value still holds in memory for this run.
    if (ec) Log::Write(LogLevel::Error, path.string() + ": " + ec.message());
}

bool StoredSettings::HasKey(const std::string& key) {
    Load();
    return mStrings.count(key) || mInts.count(key);
}

std::string StoredSettings::GetString(const std::string& key, const std::string& defVal) {
    Load();
    auto it = mStrings.find(key);
    return it == mStrings.end() ? defVal : it->second;
}

// A key stored as a string counts as absent here and gives defVal.
int StoredSettings::GetInt(const std::string& key, int defVal) {
    Load();
    auto it = mInts.find(key);
    return it == mInts.end() ? defVal : it->second;
}

void StoredSettings::SetString(const std::string& key, const std::string& value) {
    Load();
    // Setting what is already there writes nothing: callers set their keys at every start.
    if (auto it = mStrings.find(key); it != mStrings.end() && it->second == value) return;
    // Drops the key's other kind: SetInt("a", 1) followed by SetString("a", "x") leaves only the
    // string.
    mInts.erase(key);
    mStrings[key] = value;
    Save();
}

void StoredSettings::SetInt(const std::string& key, int value) {
    Load();
    if (auto it = mInts.find(key); it != mInts.end() && it->second == value) return;
    mStrings.erase(key);
    mInts[key] = value;
    Save();
}

}  // namespace platform
