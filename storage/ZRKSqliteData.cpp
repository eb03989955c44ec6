/*
 * Starts the two database files behind one instance created on demand, and decides which of them
 * serves. shared() runs initSqliteData(), which refuses linked files, lets initDB() check, restore
 * and choose, reconciles the rows and then passes the serving database to the base class. initDB()
 * has to run first, because the mUseDbIdx and mBothSound it sets steer the steps after it. When
 * neither file can be used for writing, openReadOnly() picks one to read and reconciling is
 * skipped.
 */
#include "storage/ZRKSqliteData.h"

#include <filesystem>
#include <system_error>
#include <tuple>

#include "core/ZRKTools.h"
#include "platform/Singleton.h"
#include "storage/StoreRepair.h"

std::unique_ptr<ZRKSqliteData>& ZRKSqliteData::sZRKSqliteData() {
    static std::unique_ptr<ZRKSqliteData> instance;
    return instance;
}

ZRKSqliteData* ZRKSqliteData::shared() {
    auto& instance = sZRKSqliteData();
    if (!instance) {
        std::unique_ptr<ZRKSqliteData> created(new ZRKSqliteData());
        // The instance is stored only after a complete start; a failed object is destroyed here,
        // so no caller gets a half-opened store.
        if (!created->initSqliteData()) return nullptr;
        instance = std::move(created);
        platform::SingletonRegistry::Register([] { sZRKSqliteData().reset(); });
    }
    return instance.get();
}

bool ZRKSqliteData::initSqliteData() {
    if (holdsLinks() || !initDB()) return false;
    if (!isReadOnly()) reconcile();
    return initKeyValue(getSqlite());
}

namespace {
const char* Verdict(bool ok) { return ok ? "OK" : "Error"; }
}  // namespace

bool ZRKSqliteData::holdsLinks() {
    for (const char* file : {MAIN_DB_FILE, BACKUP_DB_FILE}) {
        // SQLite keeps its journal and shared-memory files beside the database under these
        // suffixes, so they are tested as well: "/vault.db" with "-wal" would be logged as
        // "vault.db-wal". A missing file is not a link and passes.
        for (const char* side : {"", "-wal", "-shm", "-journal"}) {
            std::error_code ec;
            const std::string name = std::string(file) + side;
            if (std::filesystem::is_symlink(ZRKSqlite::getFilePath(name), ec)) {
                ZRKTools::LogError("The data folder holds a link in place of {0}; the player's store refuses it",
                                   name.substr(1));
                return true;
            }
        }
    }
    return false;
}

bool ZRKSqliteData::isReadOnly() const {
    const ZRKSqlite* serving = mUseDbIdx == UseDB::eDB_Main ? &m_db : mUseDbIdx == UseDB::eDB_BK ? &m_db2 : nullptr;
    return serving && serving->isReadOnly();
}

bool ZRKSqliteData::initDB() {
    mUseDbIdx = UseDB::eDB_None;
    mBothSound = false;
    // Read before either open, because open() creates a missing file. With main missing and the
    // backup filled, main opens and passes its check, yet mainOK stays false, so main is restored
    // from the backup instead of serving empty.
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
        // With main damaged and the backup missing, mainUsable is false and backupUsable true: the
        // fresh backup is chosen, then copied over main.
        backupOK = !mainUsable && backupUsable;
    }
    if (mainOK) {
        mBothSound = backupOK || (m_db2.recover(&m_db) && m_db2.open(BACKUP_DB_FILE) && m_db2.checkDbOK());
        mUseDbIdx = UseDB::eDB_Main;
    } else if (backupOK) {
        // recover() leaves its target closed, hence the second open and check. If any step fails,
        // the backup serves alone and mBothSound stays false.
        mBothSound = m_db.recover(&m_db2) && m_db.open(MAIN_DB_FILE) && m_db.checkDbOK();
        mUseDbIdx = mBothSound ? UseDB::eDB_Main : UseDB::eDB_BK;
    }
    return mUseDbIdx != UseDB::eDB_None || openReadOnly();
}

bool ZRKSqliteData::openReadOnly() {
    // Neither file takes writes (a folder without write access, a full disk): the player's
    // progress is still shown, from whichever file reads.
    for (auto [db, file, use] :
         {std::tuple{&m_db, MAIN_DB_FILE, UseDB::eDB_Main}, std::tuple{&m_db2, BACKUP_DB_FILE, UseDB::eDB_BK}}) {
        // The table must already be there, since createTable() cannot add it to a read-only file
        // and initKeyValue() would then fail.
        if (db->openReadOnly(file) && db->checkDbOK() && db->isTableExist(strKeyValueTable)) {
            (db == &m_db ? m_db2 : m_db).close();
            mUseDbIdx = use;
            ZRKTools::LogError("The player's store opened read-only from {0}; progress cannot be saved", file);
            return true;
        }
        db->close();
    }
    return false;
}

void ZRKSqliteData::reconcile() {
    ZRKSqlite* serving = mUseDbIdx == UseDB::eDB_Main ? &m_db : &m_db2;
    // mBothSound is true only while main serves, so the second file is m_db2 whenever there is
    // one.
    ZRKSqlite* other = mBothSound ? &m_db2 : nullptr;
    if (!createTable(*serving) || (other && !createTable(*other))) return;
    StoreRepair::Figures figures;
    if (!StoreRepair::Reconcile(*serving, other, figures))
        ZRKTools::LogError("The player's store could not be reconciled");
    if (figures.copied > 0) ZRKTools::Log("Player's store: {0} rows copied between the files", figures.copied);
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
