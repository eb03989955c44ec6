#pragma once
#include <cstdint>

#include "core/ZRKIModule.h"
#include "platform/Singleton.h"

// The diamond wallet. Every change is persisted at once; the "WithoutMsg" forms stay silent so
// a caller can announce the change itself after its own animation.
class ZRKPlayerData : public ZRKIModule, public platform::Singleton<ZRKPlayerData> {
public:
    static constexpr const char* DIAMOND_DB_KEY = "PlayerDiamond";
    static constexpr int INIT_DIAMOND = 40;  // granted on the first run

    int mDiamond = 0;

    platform::Task OnInit() override;

    int ReadDiamond();
    void SaveDiamond(int diamond);

    void IncDiamond(int num, bool sendMsg = true);
    void IncDiamondWithoutMsg(int num) { IncDiamond(num, false); }
    // Refused as a whole (false, nothing changes) when the balance is short.
    bool DecDiamond(int num, bool sendMsg = true);
    bool DecDiamondWithoutMsg(int num) { return DecDiamond(num, false); }

private:
    friend class platform::Singleton<ZRKPlayerData>;
    ZRKPlayerData() = default;
    // Stops at the int limits, logged: a stored balance may already be at one.
    void AddToBalance(int64_t num);
};
