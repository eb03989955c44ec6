#pragma once
#include <nlohmann/json.hpp>

#include <string>

// An append-only log of the desktop stand-ins of the outside services, in the persistent
// folder: one JSON object per line, so a maker can follow what the game told the service.
class JsonLineLog {
public:
    explicit JsonLineLog(std::string fileName) : mFileName(std::move(fileName)) {}

    std::string Path() const;
    // Appends the entry with its time ("time", seconds since 1970); false (logged) on failure.
    bool Append(nlohmann::json entry) const;

private:
    std::string mFileName;
};
