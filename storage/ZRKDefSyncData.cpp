#include "storage/ZRKDefSyncData.h"

#include "core/ZRKTools.h"
#include "storage/ZRKSqliteData.h"

ZRKDefSyncData::ZRKDefSyncData() { init(); }

bool ZRKDefSyncData::init() {
    if (initWithDelegate(&mZRKSyncDB)) return true;
    // Without a database the game still runs; retrying the files at every access would
    // only repeat the same errors each frame.
    mSyncDelegate = nullptr;
    ZRKTools::LogError("Player data has no usable database; changes are kept for this run only");
    return false;
}

bool ZRKDefSyncData::clearAllData() { return mSyncDelegate && mSyncDelegate->clearAllData(); }

namespace {
ZRKSqlite* ServingDatabase() {
    ZRKSqliteData* data = ZRKSqliteData::shared();
    return data ? data->getSqlite() : nullptr;
}
}  // namespace

void ZRKDefSyncData::begin() {
    if (!mSyncDelegate) return;
    if (ZRKSqlite* db = ServingDatabase()) db->begin();
}

void ZRKDefSyncData::commit() {
    if (!mSyncDelegate) return;
    if (ZRKSqlite* db = ServingDatabase()) db->commit();
}
