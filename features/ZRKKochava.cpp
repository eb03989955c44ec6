#include "features/ZRKKochava.h"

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
    mSdk->SendPurchase({token, "USD", price, token + "_" + std::to_string(ZRKHelper::Time())});
}
