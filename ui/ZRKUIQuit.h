#pragma once
#include "ui/ZRKUI.h"

namespace platform { class Node; }

// "Quit the game?" for the back key and the window's close button.
class ZRKUIQuit : public ZRKUI {
public:
    static constexpr const char* kClassName = "ZRKUIQuit";

    // Makes the window's close button ask first, as the back key does. A second close while
    // the question shows quits.
    static void RouteWindowClose();

    void OnInit() override;
    void OnOpen(const platform::Args& args) override;
    void OnYesBtnClick();
    void OnNoBtnClick();

    platform::Node* mYesBtn = nullptr;
    platform::Node* mNoBtn = nullptr;
};
