/*
 * Gives each event a typed listener list, reached through a static accessor that returns the
 * matching member of the single instance. Publishers and subscribers share only this header and
 * the argument types in the aliases. A new event needs three parts: an alias, an accessor and a
 * member. The singleton base is private, so outside code reaches the lists through the accessors
 * alone.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Singleton.h"
#include "shell/ZRKABTestStatus.h"
#include "shell/ZRKMulticast.h"

// The one meeting point of modules and screens that must not know each other. Each event is
// a process-wide slot: `ZRKEvent::PieceMove().Add(this, &ZRKQuestManager::OnPieceMove)`,
// `ZRKEvent::PieceMove()(pieceId)`; assigning to the slot replaces its whole list.
class ZRKEvent : private platform::Singleton<ZRKEvent> {
public:
    using OnRechargeSuccess = ZRKMulticast<const std::string& /*productId*/, int /*diamond*/>;
    using OnDiamondChange = ZRKMulticast<int /*preNum*/, int /*curNum*/>;
    using OnExitLevel = ZRKMulticast<>;
    using OnLoseFocus = ZRKMulticast<>;
    using OnGetFocus = ZRKMulticast<>;
    using OnDataSyncEnd = ZRKMulticast<int /*unlockLevel*/, int /*diamond*/>;
    using OnFetchRankEnd = ZRKMulticast<const std::vector<int64_t>& /*idList*/, const std::vector<int>& /*rankList*/>;
    using OnAskFriendEnd = ZRKMulticast<bool /*isSuccess*/>;
    using OnUpdateABTestStatus = ZRKMulticast<ZRKABTestStatus /*status*/, const std::string& /*param*/>;
    using OnCloseCommonBoard = ZRKMulticast<const std::string& /*msg*/>;
    using OnPieceMove = ZRKMulticast<int /*pieceId*/>;
    using OnFirstFinishLevel = ZRKMulticast<const std::string& /*levelId*/>;
    using OnUseHint = ZRKMulticast<>;
    using OnCumulativeLoginChange = ZRKMulticast<int /*cumulativeLoginDays*/>;
    using OnCollectCropChange = ZRKMulticast<>;
    using OnFinishChapter = ZRKMulticast<int /*chapterId*/>;
    using OnCloseBoardInMiddleLayer = ZRKMulticast<>;

    // The accessors return references, so listeners added or replaced through them change the
    // shared list; storing the result with plain auto would ask for a separate copy.
    static OnRechargeSuccess& RechargeSuccessEvent() { return Inst().mRechargeSuccessEvent; }
    // Both arguments are ints, so the compiler cannot catch a swap: a fall from 50 to 30 is raised
    // as (50, 30).
    static OnDiamondChange& DiamondChangeEvent() { return Inst().mDiamondChangeEvent; }
    static OnExitLevel& ExitLevelEvent() { return Inst().mExitLevelEvent; }
    // Aliases with equal arguments are one and the same type, as here and in GetFocusEvent.
    // Returning the wrong member would still compile, so each accessor must be matched to its
    // member by hand.
    static OnLoseFocus& LoseFocusEvent() { return Inst().mLoseFocusEvent; }
    static OnGetFocus& GetFocusEvent() { return Inst().mGetFocusEvent; }
    static OnDataSyncEnd& DataSyncEnd() { return Inst().mDataSyncEnd; }
    // The lists arrive by reference, so a listener that needs them after the call should copy
    // them. Their type does not tie their lengths together.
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

private:
    // Slots live in a registered singleton so a test reset empties every one of them.
    friend class platform::Singleton<ZRKEvent>;
    // Private, so that only the befriended singleton base can create the instance that holds the
    // lists.
    ZRKEvent() = default;

    // One member per accessor above, each default-constructed with the instance.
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
};
