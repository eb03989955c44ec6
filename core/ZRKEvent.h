/*
 * Holds one handler list per event in a single shared object and hands out references to those
 * lists, so whoever subscribes and whoever raises through the same accessor meet on the same list.
 * A raise runs the handlers at once on the caller's stack, in the order they were added, and does
 * nothing when there are none. Handlers added by target are kept as raw pointers, so a target must
 * remove itself before it is destroyed.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/Multicast.h"
#include "core/ZRKABTestStatus.h"
#include "platform/Singleton.h"

// The one meeting point of modules and screens that must not know each other. Each event is
// a process-wide slot: `ZRKEvent::PieceMove().Add(this, &ZRKQuestManager::OnPieceMove)`,
// `ZRKEvent::PieceMove()(pieceId)`; assigning to the slot replaces its whole list.
class ZRKEvent : private platform::Singleton<ZRKEvent> {
public:
    using OnRechargeSuccess = Multicast<const std::string& /*productId*/, int /*diamond*/>;
    using OnDiamondChange = Multicast<int /*preNum*/, int /*curNum*/>;
    using OnExitLevel = Multicast<>;
    using OnLoseFocus = Multicast<>;
    using OnGetFocus = Multicast<>;
    using OnDataSyncEnd = Multicast<int /*unlockLevel*/, int /*diamond*/>;
    using OnFetchRankEnd = Multicast<const std::vector<int64_t>& /*idList*/, const std::vector<int>& /*rankList*/>;
    using OnAskFriendEnd = Multicast<bool /*isSuccess*/>;
    using OnUpdateABTestStatus = Multicast<ZRKABTestStatus /*status*/, const std::string& /*param*/>;
    using OnCloseCommonBoard = Multicast<const std::string& /*msg*/>;
    using OnPieceMove = Multicast<int /*pieceId*/>;
    using OnFirstFinishLevel = Multicast<const std::string& /*levelId*/>;
    using OnUseHint = Multicast<>;
    using OnCumulativeLoginChange = Multicast<int /*cumulativeLoginDays*/>;
    using OnCollectCropChange = Multicast<>;
    using OnFinishChapter = Multicast<int /*chapterId*/>;
    using OnCloseBoardInMiddleLayer = Multicast<>;
    using OnBackPressed = Multicast<>;

    // Keep the result of these accessors as a reference: a copied slot starts with the same
    // handlers, but anything added to the copy never reaches the shared list. Callers go through
    // them because the private base hides Inst().
    static OnRechargeSuccess& RechargeSuccessEvent() { return Inst().mRechargeSuccessEvent; }
    // Both arguments are ints, so the compiler won't catch a swap: going from 30 to 50 is raised
    // as (30, 50).
    static OnDiamondChange& DiamondChangeEvent() { return Inst().mDiamondChangeEvent; }
    static OnExitLevel& ExitLevelEvent() { return Inst().mExitLevelEvent; }
    static OnLoseFocus& LoseFocusEvent() { return Inst().mLoseFocusEvent; }
    static OnGetFocus& GetFocusEvent() { return Inst().mGetFocusEvent; }
    static OnDataSyncEnd& DataSyncEnd() { return Inst().mDataSyncEnd; }
    // The two lists arrive by reference and are only sure to live as long as the raise, so a
    // handler that needs them later must copy them.
    static OnFetchRankEnd& FetchRankEnd() { return Inst().mFetchRankEnd; }
    static OnAskFriendEnd& AskFriendEnd() { return Inst().mAskFriendEnd; }
    static OnUpdateABTestStatus& UpdateABTestStatus() { return Inst().mUpdateABTestStatus; }
    static OnCloseCommonBoard& CloseCommonBoard() { return Inst().mCloseCommonBoard; }
    static OnPieceMove& PieceMove() { return Inst().mPieceMove; }
    static OnFirstFinishLevel& FirstFinishLevel() { return Inst().mFirstFinishLevel; }
    static OnUseHint& UseHint() { return Inst().mUseHint; }
    static OnCumulativeLoginChange& CumulativeLoginChange() { return Inst().mCumulativeLoginChange; }
    static OnCollectCropChange& CollectCropChange() { return Inst().mCollectCropChange; }
    static OnFinishChapter& FinishChapter() { return Inst().mFinishChapter; }
    static OnCloseBoardInMiddleLayer& CloseBoardInMiddleLayer() { return Inst().mCloseBoardInMiddleLayer; }
    // The device's back key (the plug-in reports it).
    static OnBackPressed& BackPressed() { return Inst().mBackPressed; }

private:
    // Slots live in a registered singleton so a test reset empties every one of them.
    friend class platform::Singleton<ZRKEvent>;
    // Private, so that only the befriended singleton base can create the object that owns the
    // slots.
    ZRKEvent() = default;

    // An untouched slot holds no list at all; the first Add creates it and removing the last
    // handler drops it again.
    OnRechargeSuccess mRechargeSuccessEvent;
    OnDiamondChange mDiamondChangeEvent;
    OnExitLevel mExitLevelEvent;
    OnLoseFocus mLoseFocusEvent;
    OnGetFocus mGetFocusEvent;
    OnDataSyncEnd mDataSyncEnd;
    OnFetchRankEnd mFetchRankEnd;
    OnAskFriendEnd mAskFriendEnd;
    OnUpdateABTestStatus mUpdateABTestStatus;
    OnCloseCommonBoard mCloseCommonBoard;
    OnPieceMove mPieceMove;
    OnFirstFinishLevel mFirstFinishLevel;
    OnUseHint mUseHint;
    OnCumulativeLoginChange mCumulativeLoginChange;
    OnCollectCropChange mCollectCropChange;
    OnFinishChapter mFinishChapter;
    OnCloseBoardInMiddleLayer mCloseBoardInMiddleLayer;
    OnBackPressed mBackPressed;
};
