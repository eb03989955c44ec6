/*
 * Passes the current level's id, if there is one, to the notification model and answers false
 * whatever it returns.
 */
#include "features/ZRKLocalNotificationStatusCheck.h"

#include "features/ZRKLocalNotificationModel.h"
#include "puzzle/ZRKLevelManager.h"

bool ZRKLocalNotificationStatusCheck::checkShowBoard() {
    const std::string& level = ZRKLevelManager::Inst().mCurLevelId;
    if (!level.empty()) ZRKLocalNotificationModel::Inst().isPopupNotifiction(level);
    return false;
}
