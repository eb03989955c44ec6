#pragma once
#include "ui/ZRKUI.h"

namespace platform { class Node; class Label; }

// The title screen: the play button and the shortcuts to the other features.
class ZRKUIMainView : public ZRKUI {
public:
    static constexpr const char* kClassName = "ZRKUIMainView";

    void OnInit() override;
    void OnOpen(const platform::Args& args) override;
    void OnClose() override;

    void OnLoadingFinish();
    void OnPlayBtnClick();
    void OnUnavailableClick(const std::string& feature);

private:
    platform::Node* mBtnNode = nullptr;
    platform::Node* mCover = nullptr;
    platform::Label* mLoadingLabel = nullptr;
    bool mHasAniShow = false;
};
