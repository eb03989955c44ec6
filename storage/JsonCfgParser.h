#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// A configuration document in memory: a JSON object whose members are tables (arrays of
// row objects). Lookups never fail loudly; a missing cell is "nothing".
class JsonCfgParser {
public:
    virtual ~JsonCfgParser() = default;

    // Parses `cfgString`; true when it held a JSON object. Malformed text is logged.
    bool initWithString(const std::string& cfgString);
    bool isLoaded() const { return cfgJsonData.has_value(); }

    // Rows of table `listName`, or -1 when nothing is loaded or the table is absent.
    int getListSize(const std::string& listName) const;

    // root[listName][idx][cfgName], or nullptr when any step is missing or of another shape.
    const nlohmann::json* getCfgValue(const std::string& listName, const std::string& cfgName, int idx = 0) const;

protected:
    std::optional<nlohmann::json> cfgJsonData;
};
