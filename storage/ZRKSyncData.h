#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "storage/ZRKSyncDelegate.h"

// Every persisted value as text under a plain key, held in memory and written through to
// the back-end on every change.
class ZRKSyncData {
public:
    virtual ~ZRKSyncData() = default;

    // Loads every stored pair from `syncDelegate`; false without one or when it cannot read.
    bool initWithDelegate(ZRKSyncDelegate* syncDelegate);

    void setDataValue(const std::string& key, const std::string& value);
    std::string getDataValue(const std::string& key, const std::string& value) const;
    bool hasDataKey(const std::string& key) const { return mCfgList.count(key) > 0; }

    bool setIntDataByKey(const std::string& key, int intVal);
    bool setLongDataByKey(const std::string& key, int64_t longVal);
    bool setFloatDataByKey(const std::string& key, float floatVal);
    bool setBoolDataByKey(const std::string& key, bool boolVal);
    bool setStrDataByKey(const std::string& key, const std::string& strVal);

    // A stored text that is not a number of the asked kind is logged and gives the default.
    int getIntDataByKey(const std::string& key, int defVal = 0) const;
    int64_t getLongDataByKey(const std::string& key, int64_t defVal = 0) const;
    float getFloatDataByKey(const std::string& key, float defVal = 0.f) const;
    bool getBoolDataByKey(const std::string& key, bool defVal = false) const;
    std::string getStrDataByKey(const std::string& key, const std::string& defVal = "") const;

protected:
    std::map<std::string, std::string> mCfgList;
    ZRKSyncDelegate* mSyncDelegate = nullptr;
};
