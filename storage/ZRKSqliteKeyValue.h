#pragma once
#include <map>
#include <string>

#include "storage/ZRKSqlite.h"

// The table of enciphered pairs. Keys and values are plain text here; the table holds
// ZRKDes text forms of both.
class ZRKSqliteKeyValue {
public:
    static constexpr const char* strKeyValueTable = "key_value";

    virtual ~ZRKSqliteKeyValue() = default;

    // Creates the table when missing; true when it exists afterwards.
    bool initKeyValue(ZRKSqlite* sqlite);
    ZRKSqlite* Sqlite() const { return mSqlite; }

    bool setValueByKey(const std::string& key, const std::string& value);
    // A row that does not decipher is logged and gives `defValue`.
    std::string getValueByKey(const std::string& key, const std::string& defValue);
    bool deleteKey(const std::string& key);
    // `key` in its stored (enciphered) form.
    bool isKeyExist(const std::string& key);
    // Every pair that deciphers; rows that do not are logged, skipped and left in place.
    bool fetchAllKey(std::map<std::string, std::string>& map);
    bool deleteAllData();

protected:
    ZRKSqlite* mSqlite = nullptr;
};
