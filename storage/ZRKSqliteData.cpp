#include "storage/ZRKSqliteData.h"

#include "core/ZRKTools.h"
#include "platform/Singleton.h"

std::unique_ptr<ZRKSqliteData>& ZRKSqliteData::sZRKSqliteData() {
    static std::unique_ptr<ZRKSqliteData> instance;
    return instance;
}

ZRKSqliteData* ZRKSqliteData::shared() {
    auto& instance = sZRKSqliteData();
    if (!instance) {
        std::unique_ptr<ZRKSqliteData> created(new ZRKSqliteData());
        if (!created->initSqliteData()) return nullptr;
        instance = std::move(created);
        platform::SingletonRegistry::Register([] { sZRKSqliteData().reset(); });
    }
    return instance.get();
}

bool ZRKSqliteData::initSqliteData() { return initDB() && initKeyValue(getSqlite()); }

namespace {
const char* Verdict(bool ok) { return ok ? "OK" : "Error"; }
}  // namespace

bool ZRKSqliteData::initDB() {
    mUseDbIdx = UseDB::eDB_None;
    const bool backupHasData = ZRKSqlite::hasFileData(BACKUP_DB_FILE);
    const bool mainUsable = m_db.open(MAIN_DB_FILE) && m_db.checkDbOK();
    const bool mainHasData = !m_db.isNewFile();
    // A file that open() had to create holds nothing: it counts only when the other file
    // has nothing to restore it from either (a first start).
    bool mainOK = mainUsable && (mainHasData || !backupHasData);
    ZRKTools::Log("=== Sqlite main {0} ===", Verdict(mainOK));
    const bool backupUsable = m_db2.open(BACKUP_DB_FILE) && m_db2.checkDbOK();
    bool backupOK = backupUsable && (backupHasData || !mainHasData);
    ZRKTools::Log("=== Sqlite backup {0} ===", Verdict(backupOK));

    if (!mainOK && !backupOK) {
        // No verified file holds data (a damaged file beside a missing one): start afresh
        // from whichever file works.
        mainOK = mainUsable;
        backupOK = !mainUsable && backupUsable;
    }
    if (mainOK) {
        if (!backupOK && m_db2.recover(&m_db) && m_db2.open(BACKUP_DB_FILE)) m_db2.checkDbOK();
        mUseDbIdx = UseDB::eDB_Main;
    } else if (backupOK) {
        const bool restored = m_db.recover(&m_db2) && m_db.open(MAIN_DB_FILE) && m_db.checkDbOK();
        mUseDbIdx = restored ? UseDB::eDB_Main : UseDB::eDB_BK;
    }
    return mUseDbIdx != UseDB::eDB_None;
}

ZRKSqlite* ZRKSqliteData::getSqlite() {
    ZRKSqlite* serving = mUseDbIdx == UseDB::eDB_Main ? &m_db : mUseDbIdx == UseDB::eDB_BK ? &m_db2 : nullptr;
    if (serving) serving->setBackupDB(serving == &m_db ? &m_db2 : &m_db);
    return serving;
}

void ZRKSqliteData::closeAllDB() {
    m_db.close();
    m_db2.close();
}
