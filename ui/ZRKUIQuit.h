#pragma once
#include "ui/ZRKUI.h"

namespace platform {
class Node;
}

// "Quit the game?" for the back key and the window's close button.
class ZRKUIQuit : public ZRKUI {
public:
    static constexpr const char* kClassName = "ZRKUIQuit";

    // The back key and the window's close button ask first; a second close while the
    // question shows quits.
    static void RouteQuitRequests();

    void OnInit() override;
    void OnOpen(const platform::Args& args) override;
    void OnYesBtnClick();
    void OnNoBtnClick();

    platform::Node* mYesBtn = nullptr;
    platform::Node* mNoBtn = nullptr;
};
