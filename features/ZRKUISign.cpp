/*
 * Fills the sign-in calendar when it opens and plays the reward when OK is tapped. OnOpen paints
 * each day's item against the signed day and remembers today's flying diamond and its amount,
 * which CoRewardAni uses later. OnOkBtnClick signs in before it starts that task, and mCollecting
 * holds off further taps until OnClose clears it.
 */
#include "features/ZRKUISign.h"

#include "core/ZRKEvent.h"
#include "features/ZRKSignCtrl.h"
#include "platform/Node.h"
#include "platform/ui/Label.h"
#include "shell/ZRKAudioManager.h"
#include "storage/ZRKPlayerData.h"
#include "ui/ZRKCommAnimation.h"
#include "ui/ZRKUIManager.h"

namespace {
const platform::Vec3 FLY_CTRL_OFFSET{250, -300, 0};
constexpr const char* COUNTER_PATH = "Diamond/DiamondSprite";

void SetActive(platform::Node* item, const char* child, bool active) {
    if (platform::Node* n = item->Find(child)) n->SetActive(active);
}

// The diamond counter the reward flies to: the level's when a level is open, else the middle
// layer's, so the flight is seen at start-up too.
platform::Node* Counter() {
    auto& ui = ZRKUIManager::Inst();
    for (const char* screen : {"Level", "MiddleLayer"})
        if (ui.IsOpen(screen))
            if (platform::Node* n = ui.GetUI(screen)->GetNode()->Find(COUNTER_PATH)) return n;
    // With no counter on screen the flight is skipped, but CoRewardAni still waits, sends its
    // event and closes.
    return nullptr;
}
}  // namespace

void ZRKUISign::OnInit() {
    ExposeMethod("OnOkBtnClick", [this](const platform::Args&) { OnOkBtnClick(); });
    AddOnClickWithAnimation(ZRKGetChild("Board/BtnOk"), "OnOkBtnClick");
}

void ZRKUISign::OnOpen(const platform::Args&) {
    MiddleLayerBoard::OnOpen({});
    ZRKSignCtrl& sign = ZRKSignCtrl::shared();
    const int today = sign.getSignedDay();
    for (int n = 1; n <= ZRKSignCtrl::MAX_SIGN_DAY; ++n) {
        platform::Node* item = ZRKGetChild("Board/Items/Item" + std::to_string(n));
        if (!item) continue;
        int diamond = sign.getSignCfg(n).diamond;
        if (auto* day = ZRKGetChild<platform::Label>(item, "LabelDay")) {
            day->text = ZRKTools::Format("Day {0}", n);
            day->GetNode()->SetActive(n != today);
        }
        if (auto* num = ZRKGetChild<platform::Label>(item, "LabelNum")) num->text = std::to_string(diamond);
        SetActive(item, "Today", n == today);
        // Days up to today show their diamond and amount, later ones a gift. With today at 3,
        // items 1 to 3 show amounts and 4 to 7 show gifts.
        SetActive(item, "Diamond", n <= today);
        SetActive(item, "LabelNum", n <= today);
        SetActive(item, "Gift", n > today);
        SetActive(item, "DiamondMove", false);
        if (n == today) {
            mTodayMove = item->Find("DiamondMove");
            mTodayDiamond = diamond;
        }
    }
}

void ZRKUISign::OnClose() {
    mCollecting = false;
    MiddleLayerBoard::OnClose();
}

void ZRKUISign::OnOkBtnClick() {
    if (mCollecting) return;
    // With nothing to collect, OK only closes the board.
    if (!ZRKSignCtrl::shared().getSignEnable()) {
        Close();
        return;
    }
    mCollecting = true;
    ZRKSignCtrl::shared().signIn();
    StartTask(CoRewardAni());
}

platform::Task ZRKUISign::CoRewardAni() {
    auto& ui = ZRKUIManager::Inst();
    // Input stays off only for the first wait, so the call that turns it back on must be reached
    // before the task ends.
    ui.EnableUIInput(false);
    int reward = mTodayDiamond;
    platform::Node* counter = Counter();
    if (mTodayMove && counter) {
        mTodayMove->localPosition = {0, 0, 0};
        mTodayMove->SetActive(true);
        ZRKCommAnimation::CollectEffect(mTodayMove, mTodayMove->WorldPosition(), counter->WorldPosition(), FLY_TIME,
                                        FLY_CTRL_OFFSET);
    }
    // One second outlasts the 0.7 second flight, so the diamond is hidden only after it has
    // landed.
    co_await platform::WaitSeconds(1.f);
    if (mTodayMove) mTodayMove->SetActive(false);
    ui.EnableUIInput(true);
    ZRKAudioManager::Inst().PlaySound("GetReward");
    int current = ZRKPlayerData::Inst().mDiamond;
    // The event takes the old and the new balance, and the old one is worked out on the basis that
    // signIn has already paid. A reward of 50 with 150 now in the wallet sends 100 and 150.
    ZRKEvent::DiamondChangeEvent()(current - reward, current);
    co_await platform::WaitSeconds(1.f);
    // Input is back on during the second wait, so the board may have been closed by now.
    if (IsOpen(mUIName)) Close();
}
