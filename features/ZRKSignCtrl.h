#pragma once
#include <vector>

#include "features/SignCfgData.h"
#include "platform/Singleton.h"

class ZRKGameConfig;

// The seven-day sign-in calendar, once per local date, with the current and the longest run
// of consecutive sign-in days.
//
//   if (ZRKSignCtrl::shared().getSignEnable()) ZRKSignCtrl::shared().signIn();
class ZRKSignCtrl : public platform::Singleton<ZRKSignCtrl> {
public:
    static constexpr int MAX_SIGN_DAY = 7;
    static constexpr const char* SIGN_CFG = "SignCfg";
    static constexpr const char* strSignDayNum = "SignDayNum";
    static constexpr const char* strLastSignDate = "LastSignDate";
    static constexpr const char* strContinuousSignDays = "ContinuousSignDays";
    static constexpr const char* strMaxContinuousSignDays = "MaxContinuousSignDays";
    static constexpr const char* strSignDiamondDay = "SignDiamondDay{0}";

    static ZRKSignCtrl& shared() { return Inst(); }

    bool init();
    void init(const ZRKGameConfig& cfg);
    // Re-reads the stored state; a new local date enables signing in again.
    void newDay();
    // Pays today's reward and advances the calendar; nothing without a full calendar.
    void signIn();

    // The 1-based position today's sign-in collects (or has just collected).
    int getSignedDay() const { return mSignedDay + 1; }
    bool getSignEnable() const { return mSignEnable; }
    // (0, 0) for a position the configuration does not have.
    SignCfgData getSignCfg(int day) const;

    int ReadContinuousSignDays() const;
    void SaveContinuousSignDays(int days);
    int ReadMaxContinuousSignDays() const;
    void SaveMaxContinuousSignDays(int days);

private:
    friend class platform::Singleton<ZRKSignCtrl>;
    ZRKSignCtrl();

    bool mSignEnable = false;
    int mSignedDay = 0;
    std::vector<SignCfgData> mRewardDiamondList;
    int mContinuousSignDays = 0;
    int mMaxContinuousSignDays = 0;
};
