#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// A JSON state file of the desktop stand-ins, in the persistent folder, readable and editable
// by the player. Writes replace the file whole, so a crash never leaves half a file.
class DesktopJsonFile {
public:
    explicit DesktopJsonFile(std::string fileName) : mFileName(std::move(fileName)) {}

    std::string Path() const;
    bool Exists() const;
    // The object in the file; an empty object when there is no file; nothing (logged) when
    // the file is not a JSON object.
    std::optional<nlohmann::json> Read() const;
    bool Write(const nlohmann::json& value) const;

private:
    std::string mFileName;
};
