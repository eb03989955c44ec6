#pragma once
#include <map>
#include <string>

#include "platform/Singleton.h"

namespace platform {

// The engine's small settings store: string and integer values by key, kept apart from the
// player's encrypted store in a plain file of the persistent folder and written at every change.
class StoredSettings : public Singleton<StoredSettings> {
public:
    static constexpr const char* FILE_NAME = "StoredSettings.json";

    bool HasKey(const std::string& key);
    std::string GetString(const std::string& key, const std::string& defVal = "");
    int GetInt(const std::string& key, int defVal = 0);
    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value);

private:
    friend class Singleton<StoredSettings>;
    StoredSettings() = default;
    void Load();
    void Save() const;

    bool mLoaded = false;
    std::map<std::string, std::string> mStrings;
    std::map<std::string, int> mInts;
};

}  // namespace platform
