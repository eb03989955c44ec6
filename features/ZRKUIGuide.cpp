/*
 * Shows the guide card for the id passed on opening. OnOpen first sets up the picture, switching
 * the extra piece and the animated cell to suit the id, and then takes the wording from the guide
 * model. Confirming finishes the guide in the manager and closes the card.
 */
#include "features/ZRKUIGuide.h"

#include "features/ZRKGuideManager.h"
#include "features/ZRKGuideModel.h"
#include "platform/Node.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Label.h"
#include "ui/ZRKUIManager.h"

void ZRKUIGuide::OnInit() {
    mTipsLabel = ZRKGetChild<platform::Label>("TipsLabel");
    mHexa = ZRKGetChild("Hexa");
    mHexaAni = ZRKGetChild<platform::Animator>("Hexa/Ani");
    ExposeMethod("OnOkBtnClick", [this](const platform::Args&) { OnOkBtnClick(); });
    AddOnClickWithAnimation(ZRKGetChild("OkBtn"), "OnOkBtnClick");
}

void ZRKUIGuide::OnOpen(const platform::Args& args) {
    auto guideId = static_cast<GuideId>(platform::ArgAs<int>(args, 0));
    // The extra-piece card shows a piece that belongs nowhere; the cell cards their cell.
    if (platform::Node* extra = ZRKGetChild("ExtraPiece")) extra->SetActive(guideId == GuideId::eInterferenceLevel);
    switch (guideId) {
    case GuideId::eInterferenceLevel:
        if (mHexa) mHexa->SetActive(false);
        break;
    case GuideId::eBlockHoleLevel:
        if (mHexa) mHexa->SetActive(true);
        if (mHexaAni) mHexaAni->SetAnimation(0, "XWST_dj", true);
        break;
    case GuideId::eFill2Level:
        if (mHexa) mHexa->SetActive(true);
        if (mHexaAni) mHexaAni->SetAnimation(0, "SLYS_sl3", false);
        break;
    default:
        // An id without a card is logged, and the return leaves the tip and the button caption
        // untouched.
        ZRKTools::LogError("Guide Error");
        return;
    }
    const GuideData* data = ZRKGuideModel::Inst().GetGuideData(guideId);
    if (mTipsLabel) mTipsLabel->text = data ? data->Description : "";
    // An empty BtnText keeps the caption the button already has, while a missing description above
    // blanks the tip.
    if (platform::Node* btnLabel = GetNode()->Find("OkBtn/Animation/Label"); btnLabel && data && !data->BtnText.empty())
        if (auto* label = btnLabel->GetComponent<platform::Label>()) label->text = data->BtnText;
}

void ZRKUIGuide::OnOkBtnClick() {
    ZRKGuideManager::Inst().FinishGuide();
    Close();
}
