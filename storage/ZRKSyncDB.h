#pragma once
#include "storage/ZRKSyncDelegate.h"

// The player data store's back-end: the encrypted key-value table and its backup.
class ZRKSyncDB : public ZRKSyncDelegate {
public:
    bool readCfg(std::map<std::string, std::string>& cfgList) override;
    bool saveCfg(const std::string& key, const std::string& value) override;
    bool clearAllData() override;
    // Writes reach a file (false for a read-only store or none).
    bool canSave() const;
};
