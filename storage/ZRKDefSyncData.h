#pragma once
#include "platform/Singleton.h"
#include "storage/ZRKSyncDB.h"
#include "storage/ZRKSyncData.h"

// The game's player data store: every persisted key of every module lives here.
//
//   ZRKDefSyncData::shared().setIntDataByKey("PlayerDiamond", 40);
//   ZRKDefSyncData::shared().begin();   // many writes, one database transaction
//   ...
//   ZRKDefSyncData::shared().commit();
class ZRKDefSyncData : public ZRKSyncData, public platform::Singleton<ZRKDefSyncData> {
public:
    static ZRKDefSyncData& shared() { return Inst(); }

    // Opens the databases and loads every pair. Without a usable database the store still
    // answers and keeps changes in memory for this run (logged once).
    bool init();
    bool clearAllData();
    // Changes reach the files; false when they live in memory only (no store, or read-only).
    bool canSave() const { return mSyncDelegate && mZRKSyncDB.canSave(); }

    // One database transaction on the serving database and its backup.
    void begin();
    void commit();

private:
    friend class platform::Singleton<ZRKDefSyncData>;
    ZRKDefSyncData();

    ZRKSyncDB mZRKSyncDB;
};
