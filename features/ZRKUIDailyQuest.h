#pragma once
#include "ui/ZRKGridHelper.h"
#include "ui/ZRKUI.h"

// Today's daily challenges: tap one to play its level; a finished one shows a notice.
class ZRKUIDailyQuest : public ZRKUI {
public:
    static constexpr const char* kClassName = "ZRKUIDailyQuest";

    void OnInit() override;
    void OnOpen(const platform::Args& args) override;

    void UpdateItem(int dailyId);
    void OnCloseBtnClick() { Close(); }
    void OnFinishOkBtnClick();
    void OnElementClick(platform::Node* element);

private:
    ZRKGridHelper mGrid;
    platform::Node* mFinishTips = nullptr;
};
