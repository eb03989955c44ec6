#pragma once
#include <map>
#include <optional>
#include <string>

#include "storage/ZRKSqlite.h"

// The table of enciphered pairs. Keys and values are plain text here; the table holds
// ZRKDes text forms of both.
class ZRKSqliteKeyValue {
public:
    static constexpr const char* strKeyValueTable = "key_value";

    using Pair = std::pair<std::string, std::string>;

    virtual ~ZRKSqliteKeyValue() = default;

    // The plain text of one stored text; nothing when it does not decipher to UTF-8.
    static std::optional<std::string> decipherText(const std::string& stored);
    // The plain pair of one stored row; nothing when either text does not decipher to UTF-8.
    static std::optional<Pair> decipherRow(const std::string& key, const std::string& value);
    // Every row of `sqlite` as stored (enciphered key → enciphered value).
    static bool fetchStoredRows(ZRKSqlite& sqlite, std::map<std::string, std::string>& rows);
    static bool createTable(ZRKSqlite& sqlite);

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
