/*
 * Asks before the game ends and connects the window's close button and the back key to that
 * question. RouteQuitRequests works through the manager singleton, so it needs no existing
 * instance of the screen; each call adds another back handler, so one call is enough.
 */
#include "ui/ZRKUIQuit.h"

#include "core/ZRKEvent.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "ui/ZRKCommAnimation.h"
#include "ui/ZRKUIManager.h"

void ZRKUIQuit::RouteQuitRequests(BackRule rule) {
    platform::Engine::Get().onCloseRequest = [] {
        ZRKUIManager& ui = ZRKUIManager::Inst();
        // False lets the close go ahead, so a second request while the question shows quits; true
        // holds it back.
        if (ui.IsOpen<ZRKUIQuit>()) return false;
        ui.OpenUI<ZRKUIQuit>();
        return true;
    };
    if (rule == BackRule::eAskToQuit)
        ZRKEvent::BackPressed().Add([] { ZRKUIManager::Inst().OpenUI<ZRKUIQuit>(); });
    else
        ZRKEvent::BackPressed().Add([] { ZRKUIManager::Inst().GoBack(); });
}

void ZRKUIQuit::OnInit() {
    mYesBtn = ZRKGetChild("Board/YesBtn");
    mNoBtn = ZRKGetChild("Board/NoBtn");
    // The buttons find their handlers by these names, so the strings here and in the click
    // bindings must match.
    ExposeMethod("OnYesBtnClick", [this](const platform::Args&) { OnYesBtnClick(); });
    ExposeMethod("OnNoBtnClick", [this](const platform::Args&) { OnNoBtnClick(); });
    AddOnClickWithAnimation(mYesBtn, "OnYesBtnClick");
    AddOnClickWithAnimation(mNoBtn, "OnNoBtnClick");
}

void ZRKUIQuit::OnOpen(const platform::Args&) {
    if (platform::Node* board = ZRKGetChild("Board")) ZRKCommAnimation::CommAppearanceAni(board);
}

void ZRKUIQuit::OnYesBtnClick() { platform::Engine::Get().RequestQuit(); }

void ZRKUIQuit::OnNoBtnClick() { Close(); }
