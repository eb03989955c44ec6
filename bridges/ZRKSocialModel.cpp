/*
 * Restores the last rating date from stored text at start-up and writes today's date back when the
 * player rates.
 */
#include "bridges/ZRKSocialModel.h"

#include <charconv>
#include <string>

#include "core/ZRKHelper.h"
#include "core/ZRKTools.h"
#include "storage/ZRKDefSyncData.h"

platform::Task ZRKSocialModel::OnInit() {
    const std::string text = ZRKDefSyncData::shared().getStrDataByKey(strLastRateDate, "");
    if (!text.empty()) {
        int date = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), date);
        // The whole text must be the number: "20240315x" parses but stops early, so it is logged
        // and mLastRateDate stays unchanged.
        if (ec == std::errc() && end == text.data() + text.size())
            mLastRateDate = date;
        else
            ZRKTools::LogError("malformed {0}: \"{1}\"", strLastRateDate, text);
    }
    co_return;
}

void ZRKSocialModel::rateSuccess() {
    mLastRateDate = ZRKHelper::getCurDateValue();
    ZRKDefSyncData::shared().setStrDataByKey(strLastRateDate, std::to_string(mLastRateDate));
}
