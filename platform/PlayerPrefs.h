#pragma once
#include <nlohmann/json.hpp>

#include <string>

namespace platform {

// The engine's small stored-settings store: ints, floats and strings by key, kept in one
// JSON file in the persistent folder and written on every change (replace-by-rename).
class PlayerPrefs {
public:
    explicit PlayerPrefs(std::string folder);

    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    bool HasKey(const std::string& key) const { return mValues.contains(key); }

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);

    std::string FilePath() const;

private:
    void Save() const;
    std::string mFolder;
    nlohmann::json mValues = nlohmann::json::object();
};

}  // namespace platform
