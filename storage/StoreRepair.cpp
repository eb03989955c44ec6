/*
 * Makes two copies of the key-value table hold the same rows. Reconcile reads both tables into
 * maps, walks the union of their keys and picks for each key a row that deciphers, which it writes
 * to the other file if that one lacks it or differs. A key without such a row is deleted. Both
 * reads come before the transactions open, so a failed read returns with nothing to undo.
 */
#include "storage/StoreRepair.h"

#include <map>
#include <set>

#include "core/ZRKTools.h"
#include "storage/ZRKSqlite.h"
#include "storage/ZRKSqliteKeyValue.h"

namespace {

using Rows = std::map<std::string, std::string>;

// One statement serves for a missing row and for one that is damaged or different.
constexpr const char* UPSERT =
    "insert into key_value(key, value) values(?1, ?2) on conflict(key) do update set value = excluded.value";
constexpr const char* DELETE = "delete from key_value where key = ?1";

// The row of `rows` under `key` when it deciphers.
const std::string* SoundValue(const Rows& rows, const std::string& key) {
    // An absent row and one that does not decipher both give nullptr, since the repair treats them
    // alike. The result points into `rows`, which must outlive it.
    auto it = rows.find(key);
    return it != rows.end() && ZRKSqliteKeyValue::decipherRow(key, it->second) ? &it->second : nullptr;
}

// Names a lost row by its plain key when that much deciphers; the value never goes to the log.
std::string RowName(const std::string& storedKey) {
    auto plain = ZRKSqliteKeyValue::decipherText(storedKey);
    return plain ? *plain : "(a key that does not decipher)";
}

}  // namespace

bool StoreRepair::Reconcile(ZRKSqlite& main, ZRKSqlite* backup, Figures& figures) {
    Rows mainRows, backupRows;
    if (!ZRKSqliteKeyValue::fetchStoredRows(main, mainRows)) return false;
    if (backup && !ZRKSqliteKeyValue::fetchStoredRows(*backup, backupRows)) return false;
    // The union is needed because a row may survive in only one of the files; the set visits a
    // shared key once.
    std::set<std::string> keys;
    for (const auto& [key, value] : mainRows) keys.insert(key);
    for (const auto& [key, value] : backupRows) keys.insert(key);

    main.begin();
    if (backup) backup->begin();
    bool ok = true;
    for (const std::string& key : keys) {
        const std::string* inMain = SoundValue(mainRows, key);
        const std::string* inBackup = backup ? SoundValue(backupRows, key) : nullptr;
        if (inMain) {
            if (!backup || (inBackup && *inBackup == *inMain)) continue;
            // The statement stands before `&& ok`, so an earlier failure does not stop the later
            // rows from being repaired.
            ok = backup->sqlExecute(UPSERT, {key, *inMain}) && ok;
            ++figures.copied;
        } else if (inBackup) {
            ok = main.sqlExecute(UPSERT, {key, *inBackup}) && ok;
            ++figures.copied;
        } else {
            ZRKTools::LogError("Stored row {0} deciphers in neither file; dropped", RowName(key));
            ok = main.sqlExecute(DELETE, {key}) && ok;
            if (backup) ok = backup->sqlExecute(DELETE, {key}) && ok;
            ++figures.dropped;
        }
    }
    // Reached after a failed statement too, so that one bad row does not undo the repair of the
    // others.
    main.commit();
    if (backup) backup->commit();
    return ok;
}
