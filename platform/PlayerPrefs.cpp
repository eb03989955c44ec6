/*
 * Holds the settings as one JSON object in memory, read once by the constructor and written out
 * whole after each change. A missing, damaged or non-object file leaves that object empty. Getters
 * check the stored type, so a missing key or a value of another kind gives the fallback.
 */
#include "platform/PlayerPrefs.h"

#include <filesystem>
#include <fstream>

#include "platform/Log.h"

namespace platform {

PlayerPrefs::PlayerPrefs(std::string folder) : mFolder(std::move(folder)) {
    std::ifstream in(FilePath());
    if (!in) return;
    try {
        nlohmann::json j = nlohmann::json::parse(in);
        // Only an object is taken, because the setters' lookup by key throws on an array or a
        // number.
        if (j.is_object()) mValues = std::move(j);
        else Log::Write(LogLevel::Error, "stored settings are not an object, starting empty: " + FilePath());
    } catch (const nlohmann::json::exception& e) {
        Log::Write(LogLevel::Error, "stored settings damaged, starting empty: " + std::string(e.what()));
    }
}

std::string PlayerPrefs::FilePath() const { return mFolder + "/prefs.json"; }

int PlayerPrefs::GetInt(const std::string& key, int fallback) const {
    auto it = mValues.find(key);
    // A stored 2.5 gives the fallback here, while GetFloat accepts a stored 3.
    return it != mValues.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

float PlayerPrefs::GetFloat(const std::string& key, float fallback) const {
    auto it = mValues.find(key);
    return it != mValues.end() && it->is_number() ? it->get<float>() : fallback;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) const {
    auto it = mValues.find(key);
    return it != mValues.end() && it->is_string() ? it->get<std::string>() : fallback;
}

void PlayerPrefs::SetInt(const std::string& key, int value) { mValues[key] = value; Save(); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { mValues[key] = value; Save(); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { mValues[key] = value; Save(); }
void PlayerPrefs::DeleteKey(const std::string& key) { mValues.erase(key); Save(); }

void PlayerPrefs::Save() const {
    // Without a folder, changes stay in memory.
    if (mFolder.empty()) return;
    std::error_code ec;
    // A failure here is not reported by itself; it shows when the file below cannot be written.
    std::filesystem::create_directories(mFolder, ec);
    std::string tmp = FilePath() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << mValues.dump(1);
        if (!out) {
            Log::Write(LogLevel::Error, "stored settings could not be written: " + tmp);
            return;
        }
    }
    // The block above has closed the stream, so its buffer is written out before the rename. A
    // write that failed earlier has returned, leaving the previous file in place.
    std::filesystem::rename(tmp, FilePath(), ec);
    if (ec) Log::Write(LogLevel::Error, "stored settings could not be replaced: " + ec.message());
}

}  // namespace platform
