#pragma once
#include "ui/ZRKUI.h"

namespace platform {
class Animator;
class Label;
class Node;
}  // namespace platform

// The board that explains a new kind of level the first time the player meets it.
// Args: the guide id (interference, fill-twice or black-hole level).
class ZRKUIGuide : public ZRKUI {
public:
    static constexpr const char* kClassName = "ZRKUIGuide";

    void OnInit() override;
    void OnOpen(const platform::Args& args) override;
    void OnOkBtnClick();
    // Back dismisses the card like OK, so the guide does not stay half done.
    void OnBack() override { OnOkBtnClick(); }

    platform::Label* mTipsLabel = nullptr;
    platform::Node* mHexa = nullptr;
    platform::Animator* mHexaAni = nullptr;
};
