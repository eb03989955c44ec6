#pragma once
#include <string>

#include "storage/JsonDesCfgParser.h"

// Typed cells of a configuration document. Every accessor has a form with a row index and a
// short form for row 0; a missing cell, or one of a type the accessor does not take, gives
// the default.
class ZRKGameConfig : public JsonDesCfgParser {
public:
    // `cfgFile` relative to the setting folder, unless `specifyPath` names the file itself.
    bool init(const std::string& cfgFile, const std::string& specifyPath = "");

    // Only JSON integers that fit 32 bits.
    int getIntValue(const std::string& listName, const std::string& cfgName, int idx, int defVal) const;
    int getIntValue(const std::string& listName, const std::string& cfgName, int defVal = 0) const;

    // Floating-point numbers and integers of any width.
    float getFloatValue(const std::string& listName, const std::string& cfgName, int idx, float defVal) const;
    float getFloatValue(const std::string& listName, const std::string& cfgName, float defVal = 0.f) const;

    // Strings as they are, numbers as their decimal text.
    std::string getStrValue(const std::string& listName, const std::string& cfgName, int idx,
                            const std::string& defVal = "") const;
    std::string getStrValue(const std::string& listName, const std::string& cfgName,
                            const std::string& defVal = "") const;
};
