#pragma once
#include "platform/Math.h"
#include "ui/ZRKUI.h"

// The banner that slides in from the top when a quest is finished; its button opens the
// quest list. Args: the quest id.
class ZRKUIQuestCompleteTips : public ZRKUI {
public:
    static constexpr const char* kClassName = "ZRKUIQuestCompleteTips";
    static constexpr float MOVE_TIME = 0.4f;
    static constexpr float SHOWN_TIME = 5.f;

    void OnInit() override;
    void OnOpen(const platform::Args& args) override;
    void OnClose() override;
    UIRole Role() const override { return UIRole::eNotice; }

    void OnGoBtnClick() { CloseWithAnimation(true); }

private:
    void CloseWithAnimation(bool openQuest);
    platform::Task CoAutoClose();
    platform::Task CoClose(bool openQuest);

    platform::Node* mContent = nullptr;
    platform::Vec3 mHidePos{}, mShowPos{};
    bool mClosing = false;
};
