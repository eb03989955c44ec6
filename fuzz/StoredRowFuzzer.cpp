// One row of the player's table as read from the file: its key and value texts (split at the
// first newline), deciphered as a start does, then read back as every typed accessor would.
#include "fuzz/FuzzEnvironment.h"
#include "storage/ZRKSqliteKeyValue.h"
#include "storage/ZRKSyncData.h"

namespace {

// The store over exactly the one pair, so its typed readers meet the stored text.
class OneRow : public ZRKSyncDelegate {
public:
    explicit OneRow(ZRKSqliteKeyValue::Pair pair) : mPair(std::move(pair)) {}
    bool readCfg(std::map<std::string, std::string>& cfgList) override {
        cfgList[mPair.first] = mPair.second;
        return true;
    }

private:
    ZRKSqliteKeyValue::Pair mPair;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnvironment::Prepare();
    const std::string input = FuzzEnvironment::Text(data, size);
    const size_t newline = input.find('\n');
    const std::string key = input.substr(0, newline);
    const std::string value = newline == std::string::npos ? "" : input.substr(newline + 1);
    auto pair = ZRKSqliteKeyValue::decipherRow(key, value);
    // Undeciphered text reaches the readers too: a hand-edited value is what they guard against.
    OneRow row(pair ? *pair : ZRKSqliteKeyValue::Pair{key, value});
    ZRKSyncData store;
    store.initWithDelegate(&row);
    const std::string& name = pair ? pair->first : key;
    store.getIntDataByKey(name, 1);
    store.getLongDataByKey(name, 1);
    store.getFloatDataByKey(name, 1.f);
    store.getBoolDataByKey(name, true);
    store.getStrDataByKey(name, "");
    return 0;
}
