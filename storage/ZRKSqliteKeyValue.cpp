/*
 * Translates between plain pairs and the enciphered rows of one table. Writes encipher key and
 * value before binding them; reads decipher what comes back and accept it only if it has the form
 * of UTF-8. Lookups compare stored text, so they rely on DesEncrypt giving the same text for the
 * same key each time. initKeyValue() has to supply the database first; until then the instance
 * methods report failure or return the default.
 */
#include "storage/ZRKSqliteKeyValue.h"

#include "core/ZRKTools.h"
#include "storage/ZRKDes.h"

namespace {

// Checks the shape of each sequence, not which character it encodes. The lead byte gives the
// length and each following byte must start with the bits 10: for C3 A9, C3 >> 5 is 6, so two
// bytes, and A9 >> 6 is 2, so it passes. Empty text passes too.
bool IsUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // The length test comes before the inner loop so that a sequence cut off at the end is
        // never read past the text.
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
        i += length;
    }
    return true;
}

}  // namespace

// A flipped byte can leave the padding intact; the garbled block then rarely reads as UTF-8.
std::optional<std::string> ZRKSqliteKeyValue::decipherText(const std::string& stored) {
    auto plain = ZRKDes::DesDecrypt(stored);
    if (!plain || !IsUtf8(*plain)) return std::nullopt;
    return plain;
}

std::optional<ZRKSqliteKeyValue::Pair> ZRKSqliteKeyValue::decipherRow(const std::string& key,
                                                                      const std::string& value) {
    auto plainKey = decipherText(key);
    auto plainValue = decipherText(value);
    if (!plainKey || !plainValue) return std::nullopt;
    return Pair{std::move(*plainKey), std::move(*plainValue)};
}

bool ZRKSqliteKeyValue::fetchStoredRows(ZRKSqlite& sqlite, std::map<std::string, std::string>& rows) {
    if (!sqlite.fetchRecord("select key, value from key_value")) return false;
    // This refers to the database's own last-fetch grid, so the rows are copied out before another
    // query can replace them.
    const DBResult& result = sqlite.getLastFetchResult();
    for (int row = 0; row < result.getRowCount(); ++row) rows[result.getData(row, 0)] = result.getData(row, 1);
    return true;
}

bool ZRKSqliteKeyValue::createTable(ZRKSqlite& sqlite) {
    if (!sqlite.isTableExist(strKeyValueTable))
        sqlite.sqlExecute("create table key_value(key varchar(64) unique primary key, value varchar(256))");
    // Asks again instead of using the result of the create statement, so true means that the table
    // is really there.
    return sqlite.isTableExist(strKeyValueTable);
}

bool ZRKSqliteKeyValue::initKeyValue(ZRKSqlite* sqlite) {
    if (!sqlite) return false;
    // The pointer is borrowed, so the database must outlive this object's use of it.
    mSqlite = sqlite;
    return createTable(*mSqlite);
}

bool ZRKSqliteKeyValue::setValueByKey(const std::string& key, const std::string& value) {
    if (!mSqlite) return false;
    // One upsert rather than "update if present, else insert": the backup runs the same
    // statement and must end with the row even when it lacked it or already had it.
    return mSqlite->sqlExecute(
        "insert into key_value(key, value) values(?1, ?2) on conflict(key) do update set value = excluded.value",
        {ZRKDes::DesEncrypt(key), ZRKDes::DesEncrypt(value)});
}

std::string ZRKSqliteKeyValue::getValueByKey(const std::string& key, const std::string& defValue) {
    if (!mSqlite || !mSqlite->fetchRecord("select value from key_value where key = ?1", {ZRKDes::DesEncrypt(key)}))
        return defValue;
    const DBResult& result = mSqlite->getLastFetchResult();
    // A query that finds nothing still counts as successful, so a missing key has to be recognised
    // by its row count.
    if (result.getRowCount() == 0) return defValue;
    auto value = decipherText(result.getData(0, 0));
    if (!value) {
        ZRKTools::LogError("Stored value of key {0} does not decipher", key);
        return defValue;
    }
    return *value;
}

bool ZRKSqliteKeyValue::deleteKey(const std::string& key) {
    if (!mSqlite) return false;
    // Run even when this file lacks the row, so that the backup loses it too.
    return mSqlite->sqlExecute("delete from key_value where key = ?1", {ZRKDes::DesEncrypt(key)});
}

// The key is bound as given, unlike in getValueByKey(), and the value is not deciphered: a row
// with a garbled value still exists here.
bool ZRKSqliteKeyValue::isKeyExist(const std::string& key) {
    return mSqlite && mSqlite->fetchRecord("select value from key_value where key = ?1", {key}) &&
           mSqlite->getLastFetchResult().getRowCount() > 0;
}

bool ZRKSqliteKeyValue::fetchAllKey(std::map<std::string, std::string>& map) {
    // Collected separately so that a failed query leaves the caller's map untouched. On success
    // the pairs are merged into it, replacing entries with the same plain key.
    std::map<std::string, std::string> rows;
    if (!mSqlite || !fetchStoredRows(*mSqlite, rows)) return false;
    int skipped = 0;
    for (const auto& [key, value] : rows) {
        if (auto pair = decipherRow(key, value))
            map[pair->first] = std::move(pair->second);
        else
            ++skipped;
    }
    if (skipped > 0) ZRKTools::LogError("{0} stored rows of key_value do not decipher; skipped", skipped);
    return true;
}

bool ZRKSqliteKeyValue::deleteAllData() { return mSqlite && mSqlite->sqlExecute("DELETE FROM key_value"); }
