#pragma once
#include <memory>

#include "bridges/AttributionSdk.h"
#include "core/ZRKIModule.h"
#include "platform/Singleton.h"

// Starts the attribution service and tells it about every accepted purchase.
class ZRKKochava : public ZRKIModule, public platform::Singleton<ZRKKochava> {
public:
    platform::Task OnInit() override;

    void EventPurchase(float price);
    // Replaces the service (tests install a double); the desktop one by default.
    void SetSdk(std::unique_ptr<AttributionSdk> sdk) { mSdk = std::move(sdk); }

private:
    friend class platform::Singleton<ZRKKochava>;
    ZRKKochava();

    std::unique_ptr<AttributionSdk> mSdk;
};
