#pragma once
#include <memory>

#include "storage/ZRKSqlite.h"
#include "storage/ZRKSqliteKeyValue.h"

enum class UseDB { eDB_None = 0, eDB_Main = 1, eDB_BK = 2 };

// The player's pairs in the main file, mirrored to the backup file. At start a damaged or
// missing file is replaced by a copy of the other one, and then the two are brought into
// agreement row by row. A folder that takes no writes is read as it stands.
class ZRKSqliteData : public ZRKSqliteKeyValue {
public:
    static constexpr const char* MAIN_DB_FILE = "/vault.db";
    static constexpr const char* BACKUP_DB_FILE = "/vault.bk.db";

    // Starts on first use; nullptr while neither file can be used (the next call retries).
    static ZRKSqliteData* shared();

    bool initSqliteData();
    bool initDB();
    // The serving database, its backup linked to the other one; nullptr before a start.
    ZRKSqlite* getSqlite();
    UseDB useDbIdx() const { return mUseDbIdx; }
    bool clearAllData() { return deleteAllData(); }
    // The serving file could only be opened for reading: nothing the player does is saved.
    bool isReadOnly() const;
    void closeAllDB();

private:
    ZRKSqliteData() = default;
    static std::unique_ptr<ZRKSqliteData>& sZRKSqliteData();
    static bool holdsLinks();
    bool openReadOnly();
    void reconcile();

    ZRKSqlite m_db;
    ZRKSqlite m_db2;
    UseDB mUseDbIdx = UseDB::eDB_None;
    bool mBothSound = false;
};
