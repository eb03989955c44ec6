/*
 * Runs the settings board: its switches change the audio and reminder models, and its other
 * buttons quit the level, open the sync screen or call the SDK helper. OnInit looks up the buttons
 * and binds their handlers by name. The board keeps no on/off state of its own: OnOpen and each
 * toggle read it back from the models and redraw the switch through ShowSwitch.
 */
#include "puzzle/ZRKUISetting.h"

#include <utility>

#include "bridges/ZRKSdkHelper.h"
#include "core/ZRKEvent.h"
#include "features/ZRKLocalNotificationModel.h"
#include "platform/Node.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "puzzle/ZRKLevelManager.h"
#include "shell/ZRKAudioManager.h"
#include "shell/ZRKGameTimeModel.h"
#include "ui/ZRKCommAnimation.h"
#include "ui/ZRKUIManager.h"

namespace {
// Looked up by name, so this code builds without the screen's header.
constexpr const char* DATA_SYNC_CLASS = "ZRKUIDataSync";
}

void ZRKUISetting::OnInit() {
    // Pairs each field's address with its path, so that one loop can fill them. A path missing
    // from the template leaves null, which the code below allows for.
    std::pair<platform::Node**, const char*> buttons[] = {
        {&mCloseBtn, "Board/BtnClose"}, {&mQuitBtn, "Board/BtnQUit"},         {&mSoundBtn, "Board/BtnSound"},
        {&mBgmBtn, "Board/BtnBgm"},     {&mDataSyncBtn, "Board/BtnDataSync"}, {&mSupportBtn, "Board/BtnSupport"},
        {&mRateBtn, "Board/BtnRateUs"}, {&mNotiBtn, "Board/BtnNoti"},
    };
    for (auto [field, path] : buttons) *field = ZRKGetChild(path);

    ExposeMethod("OnCloseBtnClick", [this](const platform::Args&) { OnCloseBtnClick(); });
    ExposeMethod("OnQuitBtnClick", [this](const platform::Args&) { OnQuitBtnClick(); });
    ExposeMethod("OnSoundBtnClick", [this](const platform::Args&) { OnSoundBtnClick(); });
    ExposeMethod("OnBgmBtnClick", [this](const platform::Args&) { OnBgmBtnClick(); });
    ExposeMethod("OnDataSyncBtnClick", [this](const platform::Args&) { OnDataSyncBtnClick(); });
    ExposeMethod("OnSupportBtnClick", [this](const platform::Args&) { OnSupportBtnClick(); });
    ExposeMethod("OnRateBtnClick", [this](const platform::Args&) { OnRateBtnClick(); });
    ExposeMethod("OnNotiBtnClick", [this](const platform::Args&) { OnNotiBtnClick(); });
    // Copies the pointers, so it must come after the loop that fills the fields; built earlier it
    // would hold only nulls. Each name matches a method exposed above.
    std::pair<platform::Node*, const char*> handlers[] = {
        {mCloseBtn, "OnCloseBtnClick"}, {mQuitBtn, "OnQuitBtnClick"},         {mSoundBtn, "OnSoundBtnClick"},
        {mBgmBtn, "OnBgmBtnClick"},     {mDataSyncBtn, "OnDataSyncBtnClick"}, {mSupportBtn, "OnSupportBtnClick"},
        {mRateBtn, "OnRateBtnClick"},   {mNotiBtn, "OnNotiBtnClick"},
    };
    for (auto [btn, handler] : handlers)
        if (btn) AddOnClickWithAnimation(btn, handler);

    // The sync button needs the server sync screen; a build without that screen hides it.
    if (mDataSyncBtn) mDataSyncBtn->SetActive(ZRKUIManager::ClassExists(DATA_SYNC_CLASS));
}

void ZRKUISetting::OnOpen(const platform::Args&) {
    // Quitting makes sense only during a level, and the board can be opened elsewhere too, so this
    // is decided on each open.
    if (mQuitBtn) mQuitBtn->SetActive(IsOpen("Level"));
    RefreshSound();
    RefreshBgm();
    RefreshNoti();
    if (platform::Node* board = ZRKGetChild("Board")) ZRKCommAnimation::CommAppearanceAni(board);
}

void ZRKUISetting::OnCloseBtnClick() { Close(); }

void ZRKUISetting::OnQuitBtnClick() {
    // The button can still be pressed during the board's last frame after the level closed.
    if (!IsOpen("Level")) return;
    // The board closes first, then the level ends and the play time is saved, so ExitLevelEvent
    // listeners run after all three. The second pair of parentheses there fires the event that the
    // first returns.
    Close();
    ZRKLevelManager::Inst().EndLevel();
    ZRKGameTimeModel::Inst().saveGameTime();
    ZRKEvent::ExitLevelEvent()();
}

void ZRKUISetting::OnSoundBtnClick() {
    ZRKAudioManager& audio = ZRKAudioManager::Inst();
    // Switching on sets ON_VOLUME, 0.6, whatever the volume was before it was switched off.
    audio.SetSoundVolume(audio.isSoundEnable() ? 0.f : ON_VOLUME);
    RefreshSound();
}

void ZRKUISetting::OnBgmBtnClick() {
    ZRKAudioManager& audio = ZRKAudioManager::Inst();
    audio.SetBgmVolume(audio.isMusicEnable() ? 0.f : ON_VOLUME);
    RefreshBgm();
}

void ZRKUISetting::OnDataSyncBtnClick() { Open("DataSync"); }

void ZRKUISetting::OnSupportBtnClick() { ZRKSdkHelper::Inst().ContactUs(); }

void ZRKUISetting::OnRateBtnClick() { ZRKSdkHelper::Inst().RateUs(); }

void ZRKUISetting::OnNotiBtnClick() {
    ZRKLocalNotificationModel& noti = ZRKLocalNotificationModel::Inst();
    // Here unlocked means that reminders are on, so a press while unlocked locks them.
    if (noti.isUnlock())
        noti.lockNoti();
    else
        noti.unlock();
    RefreshNoti();
}

void ZRKUISetting::RefreshNoti() {
    // Both states use the same icon; only the label's "on" or "off" tells them apart.
    ShowSwitch(mNotiBtn, ZRKLocalNotificationModel::Inst().isUnlock(), "icon_bell", "icon_bell");
}

void ZRKUISetting::RefreshSound() {
    ShowSwitch(mSoundBtn, ZRKAudioManager::Inst().isSoundEnable(), "icon_sound_on", "icon_sound_off");
}

void ZRKUISetting::RefreshBgm() {
    ShowSwitch(mBgmBtn, ZRKAudioManager::Inst().isMusicEnable(), "icon_music_on", "icon_music_off");
}

void ZRKUISetting::ShowSwitch(platform::Node* btn, bool isOn, const std::string& iconOn, const std::string& iconOff) {
    // A missing button is skipped, as in OnInit; a missing label or icon does not stop the other
    // from updating.
    if (!btn) return;
    if (auto* label = ZRKGetChild<platform::Label>(btn, "Animation/Label")) label->text = isOn ? "on" : "off";
    if (auto* icon = ZRKGetChild<platform::Sprite>(btn, "Animation/Icon")) icon->spriteName = isOn ? iconOn : iconOff;
}
