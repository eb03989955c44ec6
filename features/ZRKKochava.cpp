/*
 * Starts the attribution SDK with the configured app id and reports each purchase to it as a US
 * dollar sale.
 */
#include "features/ZRKKochava.h"

#include <fmt/format.h>

#include <string>

#include "bridges/DesktopAttributionSdk.h"
#include "bridges/ZRKSdkHelper.h"
#include "core/ZRKHelper.h"
#include "monetisation/ZRKAppModel.h"

ZRKKochava::ZRKKochava() : mSdk(std::make_unique<DesktopAttributionSdk>()) {}

platform::Task ZRKKochava::OnInit() {
    mSdk->SetAppGuid(ZRKAppModel::Inst().getAppCfg(APP_GUID_SETTING, DEFAULT_APP_GUID));
    mSdk->SetLogLevel("info");
    mSdk->Init();
    co_return;
}

void ZRKKochava::EventPurchase(float price) {
    const std::string token = ZRKSdkHelper::Inst().GetDevToken();
    // The price as the shop shows it (4.99), not the float's binary neighbour (4.98999...).
    const double shown = std::stod(fmt::format("{}", price));
    // The last field joins the device token and the current time in seconds, as token_1000 for a
    // purchase at second 1000.
    mSdk->SendPurchase({token, "USD", shown, token + "_" + std::to_string(ZRKHelper::Time())});
}
