/*
 * Logs the start-up and the purchases that follow it as JSON records; the guid and log level have
 * to be set before Init, which copies their current values into its record.
 */
#include "bridges/DesktopAttributionSdk.h"

#include "core/ZRKTools.h"

void DesktopAttributionSdk::Init() {
    mInited = true;
    mLog.Append({{"event", "init"}, {"guid", mGuid}, {"logLevel", mLogLevel}});
}

void DesktopAttributionSdk::SendPurchase(const Purchase& purchase) {
    if (!mInited) {
        ZRKTools::LogWarning("attribution: purchase before start-up, dropped");
        return;
    }
    mLog.Append({{"event", "purchase"},
                 {"userId", purchase.userId},
                 {"currency", purchase.currency},
                 {"price", purchase.price},
                 {"orderId", purchase.orderId}});
}
