#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "features/DiamondCounter.h"
#include "platform/Easing.h"
#include "platform/Math.h"
#include "platform/Resources.h"
#include "platform/Task.h"
#include "puzzle/Board.h"
#include "puzzle/Crop.h"
#include "puzzle/ExitLevelReason.h"
#include "puzzle/HexagonType.h"
#include "puzzle/ObstacleData.h"
#include "puzzle/ReportLevelInfo.h"
#include "puzzle/ZRKPieceInfo.h"
#include "ui/ZRKUI.h"

namespace platform {
class Animator;
class Collider;
class Label;
class Panel;
}  // namespace platform
class ZRKMapHexa;
class ZRKLevelAnimation;
class ShowClock;
class ZRKDragDropItem;

// The screen a level is played on: the board, the tray of pieces, hints, "again", the diamond
// counter, and the completion sequence once the board is solved. Args: the level id.
class ZRKUILevel : public ZRKUI {
public:
    static constexpr const char* LEVEL_BROKEN_MESSAGE = "This level cannot be opened!";
    static constexpr const char* kClassName = "ZRKUILevel";
    using Json = nlohmann::json;

    // The screen's state as tests, benchmarks, the autoplay and the pieces read it: live and
    // read-only.
    struct View {
        const std::string& levelId;
        const Board& board;
        const std::vector<ZRKMapHexa*>& cells;  // the board's cells' nodes, in board order
        platform::Node* const& mapRoot;
        platform::Node* const& dragDropRoot;
        platform::Node* const& pieceLayout;
        const platform::Vec3& layoutOrgPos;
        const std::vector<ZRKPieceInfo>& normalPieces;
        const std::map<int, const ZRKPieceInfo*>& pieces;
        const std::map<int, platform::Collider*>& colliders;
        const std::map<int, platform::Node*>& hints;
        const std::vector<int>& finishedPieces;
        const std::vector<platform::Node*>& pieceHexagons;
        const std::vector<std::vector<platform::Node*>>& cropRings;
        const bool& isNeedReset;
        const int& useHintCount;
        const int& operateCount;
        const ::ReportLevelInfo& lastReport;
    };
    View GetView() const {
        return {mLevelId,       mBoard,           mMapHexaList,  mMapRoot,          mDragDropRoot,  mPieceLayout,
                mLayoutOrgPos,  mNormalPieceList, mPieceInfoDic, mPieceColliderDic, mHintObjectDic, mFinishPiece,
                mHexaTransList, mCyclesTransList, mIsNeedReset,  mUseHintCount,     mOperateCount,  mLastReport};
    }

    void OnInit() override;
    void OnUnInit() override;
    void OnOpen(const platform::Args& args) override;
    void OnClose() override;
    UIRole Role() const override { return UIRole::eScreen; }
    // Back is the back button, and like it does nothing while the buttons are off (the
    // completion show, a reset).
    void OnBack() override;
    void OnDestroy() override;

    // ---- showing a level ----
    // False when the level's documents do not read: the screen then closes with a message.
    bool ShowLevel(const std::string& levelId, bool isShowGrowAni);
    void LoadRound(const std::string& levelId);
    void NextLevel(const std::string& levelId);
    void Reset();

    // ---- the board ----
    void LoadMap(const std::string& levelId);
    void MapHexaStyle(platform::Node* hexaTrans, HexagonType hexaType);
    void AddObstacle(platform::Node* hexaTrans);
    bool IsFinish() const { return mBoard.IsSolved(); }
    void MatchCycleTrans(const std::vector<std::vector<platform::Vec3>>& cycleMapPosList);

    // ---- reports from the dragging ----
    void OnDrop2Map(int pieceId, platform::Node* pieceObj);
    void OnDropBack(int pieceId);
    void OnDropCancel(int pieceId);
    void ShowHand();
    void HideHand();
    void TryTriggerGuide();

    // ---- buttons and events ----
    void OnHintBtnClick();
    void OnAgainBtnClick();
    void OnBackBtnClick();
    void OnSettingBtnClick();
    void OnDiamondBtnClick();
    void OnWatchAdsBtnClick();
    // Shown exactly while a rewarded video can be watched.
    void UpdateWatchAdsBtn();
    void OnDiamondChange(int preNum, int curNum);
    void OnExitLevel();
    void OnPressHome();
    void OnGetFocusEvent();
    void EnableLevelBtns(bool isEnable);
    // Builds the record of this attempt (kept in mLastReport) for the report server.
    ::ReportLevelInfo ReportLevelInfo(ExitLevelReason exitReason);

    // ---- hints ----
    // The ghost a hint would show now, or -1.
    int FindHint() const { return mBoard.FindHint(mNormalPieceList, mShownHintList); }
    // True when a ghost was shown (and paid for).
    bool ShowHint();
    void DoShowHint(platform::Node* hint);
    void CheckHintPoint(platform::Node* node);
    void ShowSolvedCells(platform::Node* move);
    void AddTrayCrop(platform::Node* hexa, Crop crop);
    // Pieces in the tray show their ripe crop; on the board or in the hand, the growing one.
    void UpdateTrayCrops();
    // Calls visit(cell, type, hexagon) for each of node's hexagons that lies on an obstacle cell.
    void ForObstacleHexas(platform::Node* node, const std::function<void(int, HexagonType, platform::Node*)>& visit);
    // The badge and the line that tell a level shown solved.
    void ShowSolvedBadge(bool show);
    void ShowChapterField(int chapter);
    void HideAllHint();

    // ---- completion ----
    void OnLevelFinish();
    // The result of a solved board, written in one transaction.
    void RecordFinish(bool isFirstLevelGuide);
    platform::Task CoLevelFinish(bool isFirstLevelGuide);
    void SetPlacedLights(bool on);
    // The crops grow ring by ring from the centre, then are harvested if asked.
    platform::Task CoGrowRings(bool harvest);
    // The flower of a first finish flies from the field to the flower count.
    platform::Task CoFlowerFly();
    void ShowFlowerCount();
    void TryIncCollectCropCount();
    // Adds this level's play time to the first days' total; sends the milestone events.
    void AddPlayTimeSinceInstall();
    void EnableFinishedPieceCollider(bool isEnable);

    void PlaySound(const std::string& name) const;
    ZRKDragDropItem* GetDragItem(int pieceId) const;

private:
    std::string mLevelId;  // the level being played

    using CropTemplates = std::map<Crop, std::shared_ptr<const Json>>;
    void BuildPiece(ZRKPieceInfo& piece, const std::vector<Crop>& cropList, const CropTemplates& cropTemplates);
    // A hexagon of a piece's draggable copy (or of its hint ghost) with its crop figure.
    platform::Node* BuildMoveHexa(platform::Node* parent, const ZRKHexaInfo& info, Crop crop, const Json& cropTemplate,
                                  bool isGhost);
    void BuildHint(const ZRKPieceInfo& piece, Crop crop, const Json& cropTemplate);
    void AddPieceColliderAndDrag(const ZRKPieceInfo& pieceInfo, platform::Node* pieceObj, bool isEnableDrag);
    void PlayCropIdle(platform::Animator* ani) const;
    void DestroyLevelObjects();
    void ClearLevelLists();
    void SubscribeEvents(bool subscribe);
    void SetGuideTip(bool show);
    platform::Task CoShowLevel(bool isShowGrowAni);
    platform::Task CoReset();
    float ScreenWidth() const;

    platform::Node* mMapRoot = nullptr;
    platform::Node* mPieceLayout = nullptr;
    platform::Node* mDragDropRoot = nullptr;
    platform::Panel* mLevelPanel = nullptr;
    platform::Vec3 mLayoutOrgPos{};
    std::shared_ptr<const Json> mHexagonTemplate;

    Board mBoard;
    std::vector<ZRKMapHexa*> mMapHexaList;  // the nodes of mBoard's cells
    std::vector<ObstacleData> mObstacleList;
    std::map<int, platform::Node*> mSolvedUpper;
    std::map<int, bool>
        mTrayCropShown;  // piece id -> its tray crops are showing  // fill-twice cell -> the hexagon shown on it

    std::vector<ZRKPieceInfo> mNormalPieceList, mInterferencePieceList;
    std::map<int, const ZRKPieceInfo*> mPieceInfoDic;
    std::map<int, Crop> mPieceCropDic;
    std::map<int, platform::Collider*> mPieceColliderDic;
    std::map<int, platform::Node*> mHintObjectDic;
    std::vector<int> mShownHintList;  // ids whose ghost is shown
    std::vector<int> mFinishPiece;
    std::vector<platform::Animator*> mCropAniList;
    std::vector<platform::Node*> mHexaTransList;
    std::vector<std::vector<platform::Node*>> mCyclesTransList;
    std::vector<std::vector<platform::Animator*>> mCyclesAniList;

    bool mIsNeedReset = false;
    bool mIsLeaveAlreadyFinished = false;
    int mUseHintCount = 0;
    int mOperateCount = 0;
    bool mIsGameFocus = true;
    float mAdsSecond = 0;  // play time not yet counted towards the ads' interval
    DiamondCounter mDiamond;
    ZRKLevelAnimation* mLevelAnimation = nullptr;
    ::ReportLevelInfo mLastReport;
    platform::Ease mHandCurve = platform::Ease::InOutQuad;
    int mRound = 1;
    int mStartIdx = 1;
    int mCropStage = 1;
    int mFrameCallback = 0;
    platform::TaskHandle mFinishCo;
    ShowClock* mShowClock = nullptr;
};
