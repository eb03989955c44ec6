#pragma once
#include <string>

#include "ui/ZRKUI.h"

namespace platform {
class Label;
class Node;
}  // namespace platform

// A title, a text and OK. Args: (title), (title, content) or (title, content, close message);
// OK closes the board and raises CloseCommonBoard with the close message.
class ZRKUICommonBoard : public ZRKUI {
public:
    static constexpr const char* kClassName = "ZRKUICommonBoard";

    void OnInit() override;
    void OnOpen(const platform::Args& args) override;
    void OnBtnOkClick();
    // Back answers like OK, so whoever waits for the board hears it close.
    void OnBack() override { OnBtnOkClick(); }

    platform::Node* mBtnOk = nullptr;
    platform::Label* mLabelContent = nullptr;
    platform::Label* mLabelTitle = nullptr;
    std::string mCloseMsg;
};
