#pragma once
#include <map>
#include <string>

// Where the player data store keeps its pairs. The base keeps nothing and reports success.
class ZRKSyncDelegate {
public:
    virtual ~ZRKSyncDelegate() = default;
    virtual bool readCfg(std::map<std::string, std::string>& cfgList) {
        (void)cfgList;
        return true;
    }
    virtual bool saveCfg(const std::string& key, const std::string& value) {
        (void)key;
        (void)value;
        return true;
    }
    virtual bool clearAllData() { return true; }
};
