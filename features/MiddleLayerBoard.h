#pragma once
#include "core/ZRKEvent.h"
#include "ui/ZRKCommAnimation.h"
#include "ui/ZRKUI.h"

// A board the middle layer may queue: it pops in when opened and tells the middle layer when
// it closes, so the next due board can show.
class MiddleLayerBoard : public ZRKUI {
public:
    void OnOpen(const platform::Args&) override {
        if (platform::Node* board = ZRKGetChild("Board")) ZRKCommAnimation::CommAppearanceAni(board);
    }
    void OnClose() override { ZRKEvent::CloseBoardInMiddleLayer()(); }
};
