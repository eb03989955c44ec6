/*
 * Parses configuration text into one JSON object and finds single cells in it by table, row and
 * column name. initWithString stores the document only when its root is an object, and both
 * lookups rely on that. getCfgValue lets getListSize check the document and the table, so its own
 * indexing needs no further test.
 */
#include "storage/JsonCfgParser.h"

#include "core/ZRKTools.h"
#include "platform/JsonText.h"

bool JsonCfgParser::initWithString(const std::string& cfgString) {
    // Dropped first, so that a failed parse leaves nothing loaded instead of the previous
    // document.
    cfgJsonData.reset();
    nlohmann::json root;
    try {
        root = platform::JsonText::Parse(cfgString);
    } catch (const nlohmann::json::exception& e) {  // syntax, and numbers out of range
        ZRKTools::LogError("Config document is not valid JSON: {0}", e.what());
        return false;
    }
    if (!root.is_object()) {
        ZRKTools::LogError("Config document is not a JSON object of tables");
        return false;
    }
    cfgJsonData = std::move(root);
    return true;
}

int JsonCfgParser::getListSize(const std::string& listName) const {
    if (!cfgJsonData) return -1;
    auto it = cfgJsonData->find(listName);
    if (it == cfgJsonData->end() || !it->is_array()) return -1;
    return static_cast<int>(it->size());
}

const nlohmann::json* JsonCfgParser::getCfgValue(const std::string& listName, const std::string& cfgName,
                                                 int idx) const {
    // A size of -1 is below every valid idx, so this test also covers a missing document or table.
    // With 3 rows, idx 2 passes and idx 3 gives nullptr.
    if (idx < 0 || getListSize(listName) <= idx) return nullptr;
    const nlohmann::json& row = (*cfgJsonData)[listName][idx];
    if (!row.is_object()) return nullptr;
    auto cell = row.find(cfgName);
    // The pointer leads into cfgJsonData and must not be kept past the next initWithString.
    return cell != row.end() ? &*cell : nullptr;
}
