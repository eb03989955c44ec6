#pragma once
#include "core/ZRKIModule.h"
#include "platform/Singleton.h"

// The first preload module: its OnInit runs before every other module's and creates the
// player statistics, which count this start.
class ZRKInit : public ZRKIModule, public platform::Singleton<ZRKInit> {
public:
    platform::Task OnInit() override;

private:
    friend class platform::Singleton<ZRKInit>;
    ZRKInit() = default;
};
