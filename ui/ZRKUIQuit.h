#pragma once
#include "ui/BackRule.h"
#include "ui/ZRKUI.h"

namespace platform {
class Node;
}

// "Quit the game?" for the back key and the window's close button.
class ZRKUIQuit : public ZRKUI {
public:
    static constexpr const char* kClassName = "ZRKUIQuit";

    // The window's close button asks first; a second close while the question shows quits.
    // The back key asks too, or steps back, by the rule.
    static void RouteQuitRequests(BackRule rule);

    void OnInit() override;
    void OnOpen(const platform::Args& args) override;
    void OnYesBtnClick();
    void OnNoBtnClick();

    platform::Node* mYesBtn = nullptr;
    platform::Node* mNoBtn = nullptr;
};
