#pragma once
#include <string>

#include "features/DiamondCounter.h"
#include "features/MiddleLayerTrigger.h"
#include "ui/ZRKUI.h"

// Shows the due boards one after another over the diamond count, then goes on to where the
// game was going. Args: the trigger, and for "next" the level just finished and whether that
// was its first finish.
class ZRKUIMiddleLayer : public ZRKUI {
public:
    static constexpr const char* kClassName = "ZRKUIMiddleLayer";

    void OnInit() override;
    void OnOpen(const platform::Args& args) override;
    void OnClose() override;
    // It closes itself once no board is due; back speaks only to the board it shows.
    UIRole Role() const override { return UIRole::eScreen; }
    void OnBack() override {}
    void OnDestroy() override { Subscribe(false); }

    void OnCloseBoardInMiddleLayer() { showBoard(); }
    void OnDiamondChange(int preNum, int curNum) { mDiamond.Change(preNum, curNum); }
    void OnDiamondBtnClick();

private:
    void showBoard();
    void Subscribe(bool subscribe);

    MiddleLayerTrigger mTrigger = MiddleLayerTrigger::eNextButtonClick;
    std::string mLevel = "1_1";
    bool mIsNewPass = false;
    DiamondCounter mDiamond;
};
