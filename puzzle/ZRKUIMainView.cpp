/*
 * Runs the title screen in two phases: OnInit hides the buttons and the cover figure, and
 * OnLoadingFinish, exposed to be called by name, swaps the loading label for them. The cover's
 * entrance plays on the first such call only, and mHasAniShow also tells OnOpen that loading is
 * over. The buttons then close this screen for the chapter list, open a feature on top of it, or
 * hand over to the SDK helper.
 */
#include "puzzle/ZRKUIMainView.h"

#include "bridges/ZRKSdkHelper.h"
#include "features/ZRKQuestModel.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Label.h"
#include "ui/ZRKUIManager.h"

void ZRKUIMainView::OnInit() {
    mBtnNode = ZRKGetChild("BtnNode");
    mCoverAni = ZRKGetChild<platform::Animator>("Puppet");
    mLoadingLabel = ZRKGetChild<platform::Label>("LoadingLabel");
    ZRKTools::Assert(mBtnNode && mCoverAni && mLoadingLabel, "MainView template is incomplete");
    mQuestRewardAni = ZRKGetChild<platform::Animator>(mBtnNode, "QuestBtn/Animation");
    mBtnNode->SetActive(false);
    mCoverAni->GetNode()->SetActive(false);

    ExposeMethod("OnLoadingFinish", [this](const platform::Args&) { OnLoadingFinish(); });
    ExposeMethod("ShowQuestBtnAnimation", [this](const platform::Args&) { RefreshQuestBtn(); });
    // Each name must match a child of BtnNode and also forms the exposed method's name: "PlayBtn"
    // gives "OnPlayBtnClick".
    const std::pair<const char*, void (ZRKUIMainView::*)()> buttons[] = {
        {"PlayBtn", &ZRKUIMainView::OnPlayBtnClick},       {"DailyBtn", &ZRKUIMainView::OnDailyBtnClick},
        {"SettingBtn", &ZRKUIMainView::OnSettingBtnClick}, {"MailBtn", &ZRKUIMainView::OnMailBtnClick},
        {"StarBtn", &ZRKUIMainView::OnStarBtnClick},       {"RechargeBtn", &ZRKUIMainView::OnRechargeBtnClick},
        {"QuestBtn", &ZRKUIMainView::OnQuestBtnClick},
    };
    for (const auto& [name, handler] : buttons) {
        std::string method = std::string("On") + name + "Click";
        // The handler pointer is copied into the lambda, because the table is a local that is gone
        // once OnInit returns.
        ExposeMethod(method, [this, h = handler](const platform::Args&) { (this->*h)(); });
        AddOnClickWithAnimation(ZRKGetChild(mBtnNode, name), method);
    }
}

void ZRKUIMainView::OnOpen(const platform::Args&) {
    // Before loading has finished the buttons are hidden, and OnLoadingFinish does this refresh
    // itself.
    if (mHasAniShow) RefreshQuestBtn();
}

void ZRKUIMainView::OnClose() {
    mCoverAni->ClearTrack(0);
    if (mQuestRewardAni) mQuestRewardAni->ClearTrack(0);
}

void ZRKUIMainView::OnLoadingFinish() {
    mLoadingLabel->GetNode()->SetActive(false);
    mBtnNode->SetActive(true);
    if (!mHasAniShow) {
        mHasAniShow = true;
        mCoverAni->GetNode()->SetActive(true);
        mCoverAni->SetAnimation(0, "FMDH_chuchang", false);
        mCoverAni->AddAnimation(0, "FMDH_dj", true);
    }
    RefreshQuestBtn();
}

void ZRKUIMainView::RefreshQuestBtn() {
    // The quest animation is the one child OnInit does not insist on, so a template without it
    // still works.
    if (!mQuestRewardAni) return;
    mQuestRewardAni->SetAnimation(0, ZRKQuestModel::Inst().HasUnclaimedReward() ? "JLDJ" : "HXDJ", true);
}

void ZRKUIMainView::OpenFeature(const char* uiName) {
    if (!ZRKUIManager::Inst().TryOpenUI(uiName)) ZRKTools::LogWarning("{0}: this feature is not available yet", uiName);
}

void ZRKUIMainView::OnPlayBtnClick() {
    Close();
    Open("SelectChapter");
}

void ZRKUIMainView::OnDailyBtnClick() { OpenFeature("DailyQuest"); }

void ZRKUIMainView::OnSettingBtnClick() { OpenFeature("Setting"); }

void ZRKUIMainView::OnMailBtnClick() { ZRKSdkHelper::Inst().ContactUs(); }

void ZRKUIMainView::OnStarBtnClick() { ZRKSdkHelper::Inst().RateUs(); }

void ZRKUIMainView::OnRechargeBtnClick() { OpenFeature("Recharge"); }

void ZRKUIMainView::OnQuestBtnClick() { OpenFeature("Quest"); }

void ZRKUIMainView::OnBack() { Open("Quit"); }
