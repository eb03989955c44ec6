/*
 * Turns a check type into a freshly allocated check that the caller owns.
 */
#include "features/ZRKStatusCheckFactory.h"

#include "features/ZRKLocalNotificationStatusCheck.h"
#include "features/ZRKRateStatusCheck.h"
#include "features/ZRKSignBoardStatusCheck.h"

std::unique_ptr<ZRKStatusCheckBase> ZRKStatusCheckFactory::createStatusCheck(StatusCheckType type) {
    switch (type) {
    case StatusCheckType::eSign:
        return std::make_unique<ZRKSignBoardStatusCheck>();
    case StatusCheckType::eRate:
        return std::make_unique<ZRKRateStatusCheck>();
    case StatusCheckType::eLocalNotification:
        return std::make_unique<ZRKLocalNotificationStatusCheck>();
    // The result needs a null test before use, because this branch hands back an empty pointer.
    default:
        return nullptr;
    }
}
