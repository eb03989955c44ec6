#pragma once
#include <string>

// The attribution service, as the game uses it: started once with the app's identifier,
// then told about purchases.
class AttributionSdk {
public:
    struct Purchase {
        std::string userId;
        std::string currency;
        double price = 0;
        std::string orderId;
    };

    virtual ~AttributionSdk() = default;
    virtual void SetAppGuid(const std::string& guid) = 0;
    virtual void SetLogLevel(const std::string& level) = 0;
    virtual void Init() = 0;
    virtual void SendPurchase(const Purchase& purchase) = 0;
};
