/*
 * Forwards each back-end call to the shared store, fetched anew every time, so a start that failed
 * earlier is tried again. Reading needs only a started store; saving and clearing also need a
 * writable one.
 */
#include "storage/ZRKSyncDB.h"

#include "storage/ZRKSqliteData.h"

bool ZRKSyncDB::readCfg(std::map<std::string, std::string>& cfgList) {
    ZRKSqliteData* data = ZRKSqliteData::shared();
    return data && data->fetchAllKey(cfgList);
}

// A read-only store is left untouched; memory keeps the change for this run.
bool ZRKSyncDB::saveCfg(const std::string& key, const std::string& value) {
    ZRKSqliteData* data = ZRKSqliteData::shared();
    return data && !data->isReadOnly() && data->setValueByKey(key, value);
}

bool ZRKSyncDB::clearAllData() {
    ZRKSqliteData* data = ZRKSqliteData::shared();
    return data && !data->isReadOnly() && data->clearAllData();
}

bool ZRKSyncDB::canSave() const {
    ZRKSqliteData* data = ZRKSqliteData::shared();
    return data && !data->isReadOnly();
}
