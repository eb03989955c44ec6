#pragma once
#include "features/MiddleLayerBoard.h"

// Asks the player to allow reminders: OK allows them, the cross closes.
class ZRKUILocalNotification : public MiddleLayerBoard {
public:
    static constexpr const char* kClassName = "ZRKUILocalNotification";

    void OnInit() override;

    void OnOkBtnClick();
    void OnCloseBtnClick() { Close(); }
};
