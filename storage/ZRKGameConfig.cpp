/*
 * Converts configuration cells to int, float or string. The forms with a row index fetch the cell
 * through getCfgValue, check its JSON type and fall back to the default; the short forms pass row
 * 0 on to them. Nothing is logged on a fallback, so a caller cannot tell a missing cell from one
 * of the wrong type.
 */
#include "storage/ZRKGameConfig.h"

#include <limits>

bool ZRKGameConfig::init(const std::string& cfgFile, const std::string& specifyPath) {
    return initWithDesFile(cfgFile, specifyPath);
}

int ZRKGameConfig::getIntValue(const std::string& listName, const std::string& cfgName, int idx, int defVal) const {
    const nlohmann::json* cell = getCfgValue(listName, cfgName, idx);
    // A number written as 5.0 is floating-point to the JSON library, so it gives the default and
    // not 5.
    if (!cell || !cell->is_number_integer()) return defVal;
    // The parser stores integers without a minus sign as unsigned. Reading the full width before
    // the range test makes 3000000000 give the default instead of a changed value.
    if (cell->is_number_unsigned()) {
        const auto value = cell->get<uint64_t>();
        return value <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(value) : defVal;
    }
    const auto value = cell->get<int64_t>();
    const bool fits = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    return fits ? static_cast<int>(value) : defVal;
}

// The third argument is the default and not a row: a call with 5 reads row 0 and falls back to 5.
int ZRKGameConfig::getIntValue(const std::string& listName, const std::string& cfgName, int defVal) const {
    return getIntValue(listName, cfgName, 0, defVal);
}

float ZRKGameConfig::getFloatValue(const std::string& listName, const std::string& cfgName, int idx,
                                   float defVal) const {
    const nlohmann::json* cell = getCfgValue(listName, cfgName, idx);
    // A float holds every whole number exactly only up to 16777216; larger integers may be
    // rounded.
    return cell && cell->is_number() ? cell->get<float>() : defVal;
}

float ZRKGameConfig::getFloatValue(const std::string& listName, const std::string& cfgName, float defVal) const {
    return getFloatValue(listName, cfgName, 0, defVal);
}

std::string ZRKGameConfig::getStrValue(const std::string& listName, const std::string& cfgName, int idx,
                                       const std::string& defVal) const {
    const nlohmann::json* cell = getCfgValue(listName, cfgName, idx);
    if (!cell) return defVal;
    if (cell->is_string()) return cell->get<std::string>();
    if (cell->is_number()) return cell->dump();
    return defVal;
}

// Unlike in the numeric short forms, an int as third argument selects the row form, whose own
// default is the empty string.
std::string ZRKGameConfig::getStrValue(const std::string& listName, const std::string& cfgName,
                                       const std::string& defVal) const {
    return getStrValue(listName, cfgName, 0, defVal);
}
