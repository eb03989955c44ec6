#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Task.h"
#include "ui/ZRKUI.h"

namespace platform {
class Animator;
class Label;
class Node;
}  // namespace platform

// The screen after a solved level: the chapter's progress counting up, "again" and "next".
// Args: level id (string), first finish (bool).
class ZRKUISettlement : public ZRKUI {
public:
    static constexpr const char* kClassName = "ZRKUISettlement";
    static constexpr float ADS_DELAY_SECONDS = 1.4f;  // the result shows before an interstitial

    void OnInit() override;
    void OnOpen(const platform::Args& args) override;
    void OnClose() override;
    // Back dismisses the board over the solved level, unless a button is already at work.
    void OnBack() override {
        if (mCanClose) Close();
    }

    void OnAgainBtnClick();
    void OnNextBtnClick();

    // The progress numbers of the view, in percent of the chapter: before and after this finish.
    static float ProgressPercent(int finishCount, int levelCount);
    // Where "next" leads once no board is due: the next level in place, or the selection of
    // the next chapter (after a first finish) or of this one.
    static void GoOnFrom(const std::string& levelId, bool isNewPass);
    // What "next" does once the screen has closed: the middle layer when boards are due,
    // else GoOnFrom.
    static void GoNextFrom(const std::string& levelId, bool isNewPass);

    std::string mLevelId;
    bool mIsNewPass = false;
    bool mCanClose = true;
    platform::Node* mAgainBtn = nullptr;
    platform::Node* mNextBtn = nullptr;
    platform::Label* mNextBtnLabel = nullptr;
    platform::Animator* mRoleAni = nullptr;
    platform::Node* mTitleObj = nullptr;
    platform::Node* mProgressObj = nullptr;
    platform::Node* mFinishObj = nullptr;
    platform::Node* mUnfinishObj = nullptr;
    platform::Label* mUnFinishProgressLabel = nullptr;
    platform::Label* mFinishProgressLabel = nullptr;
    int mDefaultTrack = 0;

private:
    void UpdateView();
    void ShowProgress(bool finished, const std::string& text);
    platform::Task CoOpenAni();
    platform::Task CoOfferAds();
    platform::Task CoCloseAni(std::function<void()> then);
    void StopAnis();
    void GoNext();
    static void LeaveLevelTo(const std::string& screen, const platform::Args& args);

    platform::TaskHandle mCountAni;  // the count-up runs on the shared runner
};
