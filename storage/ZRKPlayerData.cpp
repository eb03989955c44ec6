/*
 * Keeps the diamond balance in memory and mirrors it to the player store. OnInit loads it before
 * the wallet is used; after that IncDiamond and DecDiamond change the balance, save it and only
 * then raise the change event, so listeners find the new value already stored.
 */
#include "storage/ZRKPlayerData.h"

#include "core/ZRKEvent.h"
#include "core/ZRKHelper.h"
#include "core/ZRKTools.h"
#include "storage/ZRKDefSyncData.h"

platform::Task ZRKPlayerData::OnInit() {
    mDiamond = ReadDiamond();
    co_return;
}

int ZRKPlayerData::ReadDiamond() {
    auto& store = ZRKDefSyncData::shared();
    // The key's presence marks an earlier run, not its value, so a balance spent down to 0 is not
    // topped up again.
    if (store.hasDataKey(DIAMOND_DB_KEY)) return store.getIntDataByKey(DIAMOND_DB_KEY, 0);
    // mDiamond is still 0 on a first run, so this brings it to the 40 that is returned below.
    AddToBalance(INIT_DIAMOND);
    SaveDiamond(mDiamond);
    return INIT_DIAMOND;
}

void ZRKPlayerData::AddToBalance(int64_t num) {
    if (!ZRKHelper::AddClamped(mDiamond, num))
        ZRKTools::LogError("The diamond balance is at its limit; {0} not credited", num);
}

void ZRKPlayerData::SaveDiamond(int diamond) { ZRKDefSyncData::shared().setIntDataByKey(DIAMOND_DB_KEY, diamond); }

void ZRKPlayerData::IncDiamond(int num, bool sendMsg) {
    if (num == 0) return;
    int preNum = mDiamond;
    AddToBalance(num);
    SaveDiamond(mDiamond);
    // Sends the balance actually reached, which can differ from preNum + num at the int limit.
    if (sendMsg) ZRKEvent::DiamondChangeEvent()(preNum, mDiamond);
}

bool ZRKPlayerData::DecDiamond(int num, bool sendMsg) {
    // A negative debit would be a hidden credit; no caller means one.
    if (num < 0) {
        ZRKTools::LogError("DecDiamond refused a negative amount: {0}", num);
        return false;
    }
    // As num is not negative here, passing this test keeps the result between 0 and the old
    // balance.
    if (mDiamond < num) return false;
    int preNum = mDiamond;
    mDiamond -= num;
    SaveDiamond(mDiamond);
    if (sendMsg) ZRKEvent::DiamondChangeEvent()(preNum, mDiamond);
    return true;
}
