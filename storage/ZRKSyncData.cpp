#include "storage/ZRKSyncData.h"

#include <charconv>
#include <optional>

#include "core/ZRKTools.h"

namespace {

// Locale-independent both ways, and the shortest text that reads back the same value.
template <typename T>
std::string ToText(T value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

template <typename T>
std::optional<T> FromText(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

}  // namespace

bool ZRKSyncData::initWithDelegate(ZRKSyncDelegate* syncDelegate) {
    if (!syncDelegate) return false;
    mSyncDelegate = syncDelegate;
    mCfgList.clear();
    return mSyncDelegate->readCfg(mCfgList);
}

void ZRKSyncData::setDataValue(const std::string& key, const std::string& value) {
    mCfgList[key] = value;
    if (mSyncDelegate) mSyncDelegate->saveCfg(key, value);
}

std::string ZRKSyncData::getDataValue(const std::string& key, const std::string& value) const {
    auto it = mCfgList.find(key);
    return it != mCfgList.end() ? it->second : value;
}

bool ZRKSyncData::setIntDataByKey(const std::string& key, int intVal) {
    setDataValue(key, ToText(intVal));
    return true;
}

bool ZRKSyncData::setLongDataByKey(const std::string& key, int64_t longVal) {
    setDataValue(key, ToText(longVal));
    return true;
}

bool ZRKSyncData::setFloatDataByKey(const std::string& key, float floatVal) {
    setDataValue(key, ToText(floatVal));
    return true;
}

bool ZRKSyncData::setBoolDataByKey(const std::string& key, bool boolVal) {
    setDataValue(key, boolVal ? "1" : "0");
    return true;
}

bool ZRKSyncData::setStrDataByKey(const std::string& key, const std::string& strVal) {
    setDataValue(key, strVal);
    return true;
}

namespace {

// A stored text that does not parse (a damaged or hand-edited save) must not stop the
// module reading it: log it and answer the default, leaving the stored text as it is.
template <typename T>
T ReadNumber(const std::map<std::string, std::string>& list, const std::string& key, T defVal, const char* kind) {
    auto it = list.find(key);
    if (it == list.end()) return defVal;
    auto value = FromText<T>(it->second);
    if (value) return *value;
    // The deciphered value stays out of the log, which is less private than the store.
    ZRKTools::LogError("Stored value of {0} is not {1}", key, kind);
    return defVal;
}

}  // namespace

int ZRKSyncData::getIntDataByKey(const std::string& key, int defVal) const {
    return ReadNumber<int>(mCfgList, key, defVal, "an int");
}

int64_t ZRKSyncData::getLongDataByKey(const std::string& key, int64_t defVal) const {
    return ReadNumber<int64_t>(mCfgList, key, defVal, "a long");
}

float ZRKSyncData::getFloatDataByKey(const std::string& key, float defVal) const {
    return ReadNumber<float>(mCfgList, key, defVal, "a float");
}

bool ZRKSyncData::getBoolDataByKey(const std::string& key, bool defVal) const {
    return ReadNumber<int>(mCfgList, key, defVal ? 1 : 0, "a bool") > 0;
}

std::string ZRKSyncData::getStrDataByKey(const std::string& key, const std::string& defVal) const {
    return getDataValue(key, defVal);
}
