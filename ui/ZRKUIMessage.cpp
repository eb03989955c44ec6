#include "ui/ZRKUIMessage.h"

#include <algorithm>

#include "platform/Node.h"
#include "platform/Tween.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "ui/ZRKUIManager.h"

namespace {

// The toolkit does not report a label's printed size, so the width is estimated from the
// code points at the average advance of the game's font, within the label's own width.
float PrintedWidth(const platform::Label& label) {
    size_t codePoints = std::count_if(label.text.begin(), label.text.end(),
                                      [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    float advance = label.fontSize * (label.bold ? 0.62f : 0.56f);
    return std::min(label.width, codePoints * advance);
}

}  // namespace

void ZRKUIMessage::QuickMsg(const std::string& msg) {
    ZRKUIManager& ui = ZRKUIManager::Inst();
    if (ui.IsOpen<ZRKUIMessage>()) ui.CloseUI<ZRKUIMessage>();
    ui.OpenUI<ZRKUIMessage>({msg});
}

void ZRKUIMessage::OnInit() {
    mBgSprite = ZRKGetChild<platform::Sprite>("Bg");
    mMsgLabel = ZRKGetChild<platform::Label>("Bg/Msg");
    mBgPanel = ZRKGetChild<platform::Panel>("Bg");
}

void ZRKUIMessage::OnOpen(const platform::Args& args) {
    StopTask(mShowCo);
    std::string msg = platform::ArgAs<std::string>(args, 0);
    float delay = platform::ArgAs<float>(args, 1, 0.f);
    mShowCo = StartTask(CoShowMsg(std::move(msg), delay));
}

void ZRKUIMessage::OnClose() { StopTask(mShowCo); }

void ZRKUIMessage::SetBgAlpha(float alpha) {
    // A fade left over from the previous message must not run on.
    if (mBgSprite) platform::Tween::Of(mBgSprite->GetNode(), platform::Tween::Property::Alpha);
    if (mBgPanel)
        mBgPanel->alpha = alpha;
    else if (mBgSprite)
        mBgSprite->alpha = alpha;
}

platform::Task ZRKUIMessage::CoShowMsg(std::string msg, float delay) {
    SetBgAlpha(0);
    if (delay > 0) co_await platform::WaitSeconds(delay);
    if (mMsgLabel) {
        mMsgLabel->text = msg;
        if (mBgSprite) mBgSprite->width = PrintedWidth(*mMsgLabel) + BG_PADDING;
    }
    if (mBgSprite) {
        SetBgAlpha(1);
        platform::Tween::AlphaTo(mBgSprite->GetNode(), 0, FADE_SECONDS, platform::Ease::InQuad);
    }
    co_await platform::WaitSeconds(FADE_SECONDS);
    Close();
}
