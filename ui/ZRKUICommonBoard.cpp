/*
 * Shows a notice from up to three open arguments: title, text and a message held back until the
 * board is closed by OK or back. OnInit looks the nodes up once, and labels or button may be
 * missing, so their uses test for null.
 */
#include "ui/ZRKUICommonBoard.h"

#include "core/ZRKEvent.h"
#include "platform/Node.h"
#include "platform/ui/Label.h"
#include "ui/ZRKCommAnimation.h"
#include "ui/ZRKUIManager.h"

void ZRKUICommonBoard::OnInit() {
    // Some boards are plain notices without a button.
    mBtnOk = GetNode()->Find("Board/BtnOk");
    mLabelContent = ZRKGetChild<platform::Label>("Board/LabelContent");
    mLabelTitle = ZRKGetChild<platform::Label>("Board/LabelTitle");
    ExposeMethod("OnBtnOkClick", [this](const platform::Args&) { OnBtnOkClick(); });
    if (mBtnOk) AddOnClickWithAnimation(mBtnOk, "OnBtnOkClick");
}

void ZRKUICommonBoard::OnOpen(const platform::Args& args) {
    if (platform::Node* board = ZRKGetChild("Board")) ZRKCommAnimation::CommAppearanceAni(board);
    mCloseMsg.clear();
    if (mLabelTitle) mLabelTitle->text = platform::ArgAs<std::string>(args, 0);
    if (mLabelContent) mLabelContent->text = platform::ArgAs<std::string>(args, 1);
    mCloseMsg = platform::ArgAs<std::string>(args, 2);
}

void ZRKUICommonBoard::OnBtnOkClick() {
    // Closing comes before the event, so a listener that opens this board again does not have it
    // closed under it.
    Close();
    ZRKEvent::CloseCommonBoard()(mCloseMsg);
}
