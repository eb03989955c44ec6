/*
 * Wires the two buttons of the reminder prompt: OK unlocks notifications in the model before
 * closing, while the cross leaves the model as it was.
 */
#include "features/ZRKUILocalNotification.h"

#include "features/ZRKLocalNotificationModel.h"

void ZRKUILocalNotification::OnInit() {
    ExposeMethod("OnOkBtnClick", [this](const platform::Args&) { OnOkBtnClick(); });
    ExposeMethod("OnCloseBtnClick", [this](const platform::Args&) { OnCloseBtnClick(); });
    AddOnClickWithAnimation(ZRKGetChild("Board/OkBtn"), "OnOkBtnClick");
    AddOnClickWithAnimation(ZRKGetChild("Board/CloseBtn"), "OnCloseBtnClick");
}

void ZRKUILocalNotification::OnOkBtnClick() {
    ZRKLocalNotificationModel::Inst().unlock();
    Close();
}
