#pragma once
#include "features/ZRKStatusCheckBase.h"

// The notification permission board. This platform asks for no permission, so it is never
// due; the notification model is still asked while a level is current.
class ZRKLocalNotificationStatusCheck : public ZRKStatusCheckBase {
public:
    ZRKLocalNotificationStatusCheck() : ZRKStatusCheckBase("LocalNotification") {}
    bool checkShowBoard() override;
};
