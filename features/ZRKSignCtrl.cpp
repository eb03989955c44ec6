/*
 * Runs the daily sign-in calendar: one diamond reward per date, and a streak of consecutive days
 * beside it. newDay reloads the counters from storage and opens the sign-in when the last one was
 * on an earlier date; signIn pays, updates streak and position, stores both and closes it again.
 * The calendar position and the streak are separate: the position wraps after the last day
 * whatever the streak does, and a missed day resets the streak but not the position.
 */
#include "features/ZRKSignCtrl.h"

#include "bridges/ZRKSdkHelper.h"
#include "core/ZRKEvent.h"
#include "core/ZRKHelper.h"
#include "core/ZRKTools.h"
#include "shell/StatsData.h"
#include "shell/ZRKDateModel.h"
#include "storage/GameConfigHelper.h"
#include "storage/ZRKDefSyncData.h"
#include "storage/ZRKPlayerData.h"

namespace {
constexpr int64_t DAY_SECONDS = 86400;
ZRKDefSyncData& Store() { return ZRKDefSyncData::shared(); }

// A stored "yyyyMMdd" as a number; 0 for text that is not one.
int DateNumber(const std::string& text) {
    // Empty text leaves this at 0 as well, which is earlier than any real date.
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}
}  // namespace

ZRKSignCtrl::ZRKSignCtrl() {
    // The date model runs newDay at a change of day; init calls it once directly for the day of
    // the start.
    ZRKDateModel::Inst().SetNewDayWork(NewDayStep::eSign, [] { ZRKSignCtrl::shared().newDay(); });
    init();
}

bool ZRKSignCtrl::init() {
    init(GameConfigHelper::Inst());
    return true;
}

void ZRKSignCtrl::init(const ZRKGameConfig& cfg) {
    newDay();
    mRewardDiamondList.clear();
    for (int i = 0; i < cfg.getListSize(SIGN_CFG); ++i)
        mRewardDiamondList.push_back(
            {cfg.getIntValue(SIGN_CFG, "day", i, 0), cfg.getIntValue(SIGN_CFG, "diamond", i, 0)});
    // A short table is only logged here; signIn then refuses, since a position could lie beyond
    // the list.
    if (static_cast<int>(mRewardDiamondList.size()) < MAX_SIGN_DAY)
        ZRKTools::LogError("SignCfg has {0} rows, the calendar needs {1}: nothing is paid", mRewardDiamondList.size(),
                           MAX_SIGN_DAY);
}

void ZRKSignCtrl::newDay() {
    mContinuousSignDays = ReadContinuousSignDays();
    mMaxContinuousSignDays = ReadMaxContinuousSignDays();
    mSignedDay = Store().getIntDataByKey(strSignDayNum, 0);
    std::string last = Store().getStrDataByKey(strLastSignDate, "");
    // The date must be strictly earlier, so a clock set back does not open a second sign-in. This
    // line only opens; closing is left to signIn.
    if (last.empty() || DateNumber(last) < ZRKHelper::getCurDateValue()) mSignEnable = true;
    // After the last day is signed the position equals MAX_SIGN_DAY, one past the end of the list,
    // so the calendar starts over at 0.
    if (mSignedDay > MAX_SIGN_DAY - 1) {
        mSignedDay = 0;
        Store().setIntDataByKey(strSignDayNum, mSignedDay);
    }
}

void ZRKSignCtrl::signIn() {
    // Once per date: a second call would pay again, and past the seventh position read beyond the calendar.
    if (!mSignEnable || mSignedDay >= MAX_SIGN_DAY) return;
    if (static_cast<int>(mRewardDiamondList.size()) < MAX_SIGN_DAY) return;
    auto& store = Store();
    // The batch opens after the early returns, so each begin reaches the commit at the end.
    store.begin();
    int reward = mRewardDiamondList[static_cast<size_t>(mSignedDay)].diamond;
    if (reward != 0) ZRKPlayerData::Inst().IncDiamondWithoutMsg(reward);
    // The position counts from 0 but the stored days from 1: the first sign-in pays entry 0 and
    // records it as day 1.
    store.setIntDataByKey(ZRKTools::Format(strSignDiamondDay, mSignedDay + 1), reward);

    std::string last = store.getStrDataByKey(strLastSignDate, "");
    ZRKSdkHelper& sdk = ZRKSdkHelper::Inst();
    // Signed yesterday, a streak of 4 becomes 5; with a day missed it starts again at 1. With no
    // date stored this is the first sign-in, and 0 becomes 1.
    if (last.empty() || last == ZRKHelper::ConvertTimeToDateStr(ZRKHelper::Time() - DAY_SECONDS)) {
        ++mContinuousSignDays;
    } else {
        mContinuousSignDays = 1;
        sdk.DisableFBEvent("L3");
        sdk.DisableFBEvent("L7");
    }
    // Exact matches, so each streak reports on its third and seventh day and not on the eighth.
    if (mContinuousSignDays == 7)
        sdk.TrySendFBStandardEvent("L7");
    else if (mContinuousSignDays == 3)
        sdk.TrySendFBStandardEvent("L3");
    if (StatsData::shared().LoginDays7SinceInstall() > 3) sdk.TrySendFBStandardEvent("C7_4");

    // Only a new record is announced: with a record of 5, a new streak stays silent until it
    // reaches 6. The record is stored before the event because the quest model reads it from
    // storage.
    if (mMaxContinuousSignDays < mContinuousSignDays) {
        mMaxContinuousSignDays = mContinuousSignDays;
        SaveMaxContinuousSignDays(mMaxContinuousSignDays);
        ZRKEvent::CumulativeLoginChange()(mMaxContinuousSignDays);
    }
    SaveContinuousSignDays(mContinuousSignDays);
    store.setIntDataByKey(strSignDayNum, ++mSignedDay);
    // This date is what newDay and the next sign-in compare with, so it is replaced only after the
    // streak has been worked out from the old one.
    store.setStrDataByKey(strLastSignDate, ZRKHelper::ConvertTimeToDateStr(ZRKHelper::Time()));
    mSignEnable = false;
    store.commit();
}

SignCfgData ZRKSignCtrl::getSignCfg(int day) const {
    // Days count from 1, so day 1 is entry 0; a day outside the table gives a default entry.
    if (day < 1 || day > static_cast<int>(mRewardDiamondList.size())) return {};
    return mRewardDiamondList[static_cast<size_t>(day - 1)];
}

// Without an entry both the streak and the record read 0, so the first sign-in sets a record of 1.
int ZRKSignCtrl::ReadContinuousSignDays() const { return Store().getIntDataByKey(strContinuousSignDays, 0); }
void ZRKSignCtrl::SaveContinuousSignDays(int days) { Store().setIntDataByKey(strContinuousSignDays, days); }
int ZRKSignCtrl::ReadMaxContinuousSignDays() const { return Store().getIntDataByKey(strMaxContinuousSignDays, 0); }
void ZRKSignCtrl::SaveMaxContinuousSignDays(int days) { Store().setIntDataByKey(strMaxContinuousSignDays, days); }
