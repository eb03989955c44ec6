/*
 * Works through the due boards in a loop driven by events: showBoard asks the status model to show
 * one, and the close event of a board runs showBoard again until the model has none left. The
 * screen then closes and the trigger decides where to continue, either onward from the finished
 * level or back to the main view.
 */
#include "features/ZRKUIMiddleLayer.h"

#include "core/ZRKEvent.h"
#include "features/ZRKMiddleStatusModel.h"
#include "puzzle/ZRKUISettlement.h"
#include "storage/ZRKPlayerData.h"
#include "ui/ZRKUIManager.h"

void ZRKUIMiddleLayer::OnInit() {
    mDiamond.Bind(GetNode());
    ExposeMethod("OnDiamondBtnClick", [this](const platform::Args&) { OnDiamondBtnClick(); });
    if (platform::Node* add = ZRKGetChild("Diamond/AddBtn")) AddOnClickWithAnimation(add, "OnDiamondBtnClick");
}

void ZRKUIMiddleLayer::OnOpen(const platform::Args& args) {
    mTrigger = static_cast<MiddleLayerTrigger>(platform::ArgAs<int>(args, 0, 1));
    // Level and flag change only when passed; otherwise they keep their earlier values.
    if (args.size() > 1) mLevel = platform::ArgAs<std::string>(args, 1);
    if (args.size() > 2) mIsNewPass = platform::ArgAs<bool>(args, 2);
    Subscribe(true);
    mDiamond.Show(ZRKPlayerData::Inst().mDiamond);
    // This comes last because it closes the screen when no board is due; the subscriptions and the
    // counter must be in place before that.
    showBoard();
}

void ZRKUIMiddleLayer::OnClose() {
    Subscribe(false);
    mDiamond.Stop();
}

void ZRKUIMiddleLayer::Subscribe(bool subscribe) {
    // Removing first keeps each handler registered once even if the screen is opened twice, so one
    // closed board does not advance the loop twice.
    ZRKEvent::CloseBoardInMiddleLayer().Remove(this, &ZRKUIMiddleLayer::OnCloseBoardInMiddleLayer);
    ZRKEvent::DiamondChangeEvent().Remove(this, &ZRKUIMiddleLayer::OnDiamondChange);
    if (!subscribe) return;
    ZRKEvent::CloseBoardInMiddleLayer().Add(this, &ZRKUIMiddleLayer::OnCloseBoardInMiddleLayer);
    ZRKEvent::DiamondChangeEvent().Add(this, &ZRKUIMiddleLayer::OnDiamondChange);
}

void ZRKUIMiddleLayer::showBoard() {
    if (ZRKMiddleStatusModel::Inst().showBoard()) return;
    // Copies: closing may run code that reopens this screen with other arguments.
    MiddleLayerTrigger trigger = mTrigger;
    std::string level = mLevel;
    bool isNewPass = mIsNewPass;
    Close();
    if (trigger == MiddleLayerTrigger::eNextButtonClick)
        ZRKUISettlement::GoOnFrom(level, isNewPass);
    else
        ZRKUIManager::Inst().CallUIMethod("MainView", "OnLoadingFinish");
}

void ZRKUIMiddleLayer::OnDiamondBtnClick() {
    if (!ZRKUIManager::Inst().TryOpenUI("Recharge")) ZRKTools::LogWarning("MiddleLayer: the shop is not available");
}
