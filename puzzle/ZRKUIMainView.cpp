#include "puzzle/ZRKUIMainView.h"

#include "platform/anim/Animator.h"
#include "platform/ui/Label.h"
#include "ui/ZRKUIManager.h"

ZRK_REGISTER_UI(ZRKUIMainView);

namespace {
// Shortcuts whose screens arrive with later features: visible, answered with a log line.
const char* const kLaterButtons[] = {"DailyBtn", "SettingBtn", "MailBtn", "StarBtn", "RechargeBtn", "QuestBtn"};
}

void ZRKUIMainView::OnInit() {
    mBtnNode = ZRKGetChild("BtnNode");
    mCover = ZRKGetChild("Puppet");
    mLoadingLabel = ZRKGetChild<platform::Label>("LoadingLabel");
    if (mBtnNode) mBtnNode->SetActive(false);
    if (mCover) mCover->SetActive(false);

    ExposeMethod("OnLoadingFinish", [this](const platform::Args&) { OnLoadingFinish(); });
    ExposeMethod("OnPlayBtnClick", [this](const platform::Args&) { OnPlayBtnClick(); });
    ExposeMethod("OnUnavailableClick", [this](const platform::Args& a) {
        OnUnavailableClick(platform::ArgAs<std::string>(a, 0));
    });
    if (!mBtnNode) return;
    AddOnClickWithAnimation(ZRKGetChild(mBtnNode, "PlayBtn"), "OnPlayBtnClick");
    for (const char* name : kLaterButtons)
        if (platform::Node* b = ZRKGetChild(mBtnNode, name))
            AddOnClickWithAnimation(b, "OnUnavailableClick", {std::string(name)});
}

void ZRKUIMainView::OnOpen(const platform::Args&) {}

void ZRKUIMainView::OnClose() {
    if (mCover)
        if (auto* a = mCover->GetComponent<platform::Animator>()) a->ClearTrack(0);
}

void ZRKUIMainView::OnLoadingFinish() {
    if (mLoadingLabel) mLoadingLabel->GetNode()->SetActive(false);
    if (mBtnNode) mBtnNode->SetActive(true);
    if (!mHasAniShow && mCover) {
        mHasAniShow = true;
        mCover->SetActive(true);
        if (auto* a = mCover->GetComponent<platform::Animator>()) {
            a->SetAnimation(0, "FMDH_chuchang", false);
            a->AddAnimation(0, "FMDH_dj", true);
        }
    }
}

void ZRKUIMainView::OnPlayBtnClick() {
    ZRKUIManager& ui = ZRKUIManager::Inst();
    if (ZRKUIManager::ClassExists("ZRKUISelectChapter")) {
        ui.CloseUI(mUIName);
        ui.OpenUI("SelectChapter");
        return;
    }
    // Until chapter selection exists, play goes straight to the first level.
    ZRKTools::Log("chapter selection not available yet, opening level 1_1");
    ui.CloseUI(mUIName);
    ui.OpenUI("Level", {std::string("1_1")});
}

void ZRKUIMainView::OnUnavailableClick(const std::string& feature) {
    ZRKTools::LogWarning("{0}: this feature is not available yet", feature);
}
