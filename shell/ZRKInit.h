#pragma once
#include "platform/Singleton.h"
#include "core/ZRKIModule.h"

// The first preload module: brings up the stores the rest of start-up relies on.
class ZRKInit : public ZRKIModule, public platform::Singleton<ZRKInit> {
public:
    platform::Task OnInit() override;

private:
    friend class platform::Singleton<ZRKInit>;
    ZRKInit() = default;
};
