#pragma once
#include <memory>

#include "bridges/AttributionSdk.h"
#include "core/ZRKIModule.h"
#include "platform/Singleton.h"

// Starts the attribution service and tells it about every accepted purchase.
class ZRKKochava : public ZRKIModule, public platform::Singleton<ZRKKochava> {
public:
    // The service's identifier of this app: an app setting, with the studio's own as default.
    static constexpr const char* APP_GUID_SETTING = "ZRKKochavaAppGuid";
    static constexpr const char* DEFAULT_APP_GUID = "cropfit-android-000000001";

    platform::Task OnInit() override;

    void EventPurchase(float price);
    // Replaces the service (tests install a double); the desktop one by default.
    void SetSdk(std::unique_ptr<AttributionSdk> sdk) { mSdk = std::move(sdk); }

private:
    friend class platform::Singleton<ZRKKochava>;
    ZRKKochava();

    std::unique_ptr<AttributionSdk> mSdk;
};
