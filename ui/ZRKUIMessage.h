#pragma once
#include <string>

#include "platform/Task.h"
#include "ui/ZRKUI.h"

namespace platform {
class Label;
class Panel;
class Sprite;
}  // namespace platform

// A short message over everything, fading out by itself. Args: (text) or (text, delay seconds).
class ZRKUIMessage : public ZRKUI {
public:
    static constexpr const char* kClassName = "ZRKUIMessage";
    static constexpr float FADE_SECONDS = 2.2f;
    static constexpr float BG_PADDING = 72.f;  // both round ends of the pill

    // Replaces a message still showing, so the new one gets its full time.
    static void QuickMsg(const std::string& msg);

    void OnInit() override;
    void OnOpen(const platform::Args& args) override;
    void OnClose() override;
    UIRole Role() const override { return UIRole::eNotice; }

    platform::Sprite* mBgSprite = nullptr;
    platform::Label* mMsgLabel = nullptr;

private:
    platform::Task CoShowMsg(std::string msg, float delay);
    void SetBgAlpha(float alpha);

    platform::Panel* mBgPanel = nullptr;  // fades the background and the text on it together
    platform::TaskHandle mShowCo;
};
