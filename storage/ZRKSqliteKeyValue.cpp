#include "storage/ZRKSqliteKeyValue.h"

#include "core/ZRKTools.h"
#include "storage/ZRKDes.h"

bool ZRKSqliteKeyValue::initKeyValue(ZRKSqlite* sqlite) {
    if (!sqlite) return false;
    mSqlite = sqlite;
    if (!mSqlite->isTableExist(strKeyValueTable))
        mSqlite->sqlExecute("create table key_value(key varchar(64) unique primary key, value varchar(256))");
    return mSqlite->isTableExist(strKeyValueTable);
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
    if (result.getRowCount() == 0) return defValue;
    auto value = ZRKDes::DesDecrypt(result.getData(0, 0));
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

bool ZRKSqliteKeyValue::isKeyExist(const std::string& key) {
    return mSqlite && mSqlite->fetchRecord("select value from key_value where key = ?1", {key}) &&
           mSqlite->getLastFetchResult().getRowCount() > 0;
}

bool ZRKSqliteKeyValue::fetchAllKey(std::map<std::string, std::string>& map) {
    if (!mSqlite || !mSqlite->fetchRecord("select key, value from key_value")) return false;
    const DBResult& result = mSqlite->getLastFetchResult();
    int skipped = 0;
    for (int row = 0; row < result.getRowCount(); ++row) {
        auto key = ZRKDes::DesDecrypt(result.getData(row, 0));
        auto value = ZRKDes::DesDecrypt(result.getData(row, 1));
        if (key && value)
            map[*key] = *value;
        else
            ++skipped;
    }
    if (skipped > 0) ZRKTools::LogError("{0} stored rows of key_value do not decipher; skipped", skipped);
    return true;
}

bool ZRKSqliteKeyValue::deleteAllData() { return mSqlite && mSqlite->sqlExecute("DELETE FROM key_value"); }
