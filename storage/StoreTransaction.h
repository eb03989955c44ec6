#pragma once
#include "storage/ZRKDefSyncData.h"

// One database transaction for the player data store while it lives. It ends on every way
// out of the scope, a raised error or an ended task included, so no later write is left
// inside a transaction that nothing commits.
class StoreTransaction {
public:
    StoreTransaction() { ZRKDefSyncData::shared().begin(); }
    ~StoreTransaction() { ZRKDefSyncData::shared().commit(); }
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;
};
