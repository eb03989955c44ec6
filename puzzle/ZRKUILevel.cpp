/*
 * Runs the play screen of a level, from building the board to the finish show. OnOpen and
 * NextLevel both go through ShowLevel, where LoadMap creates the cells before LoadRound puts
 * obstacles and pieces on them. Drops arrive in OnDrop2Map; once IsFinish holds, OnLevelFinish
 * stores the result and only then starts CoLevelFinish, which leads to the next screen. The maps
 * keyed by piece id hold raw pointers into this level's pieces and nodes, so tasks stop and the
 * lists are cleared when a level is taken down.
 */
#include "puzzle/ZRKUILevel.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "bridges/ZRKSdkHelper.h"
#include "core/ZRKEvent.h"
#include "features/ZRKDailyQuestManager.h"
#include "features/ZRKGuideManager.h"
#include "features/ZRKGuideModel.h"
#include "features/ZRKQuestManager.h"
#include "features/ZRKReporter.h"
#include "monetisation/ZRKAdsManager.h"
#include "monetisation/ZRKAdsModel.h"
#include "monetisation/ZRKRechargeModel.h"
#include "platform/Engine.h"
#include "platform/Tween.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "puzzle/HexGeometry.h"
#include "puzzle/ShowClock.h"
#include "puzzle/UIRewardType.h"
#include "puzzle/ZRKDragDropItem.h"
#include "puzzle/ZRKLevelAnimation.h"
#include "puzzle/ZRKLevelManager.h"
#include "puzzle/ZRKLevelModel.h"
#include "puzzle/ZRKMapHexa.h"
#include "puzzle/ZRKRenderQueueModifier.h"
#include "puzzle/ZRKUIChapterDone.h"
#include "shell/StatsData.h"
#include "shell/ZRKAudioManager.h"
#include "shell/ZRKGameTimeModel.h"
#include "storage/ZRKDefSyncData.h"
#include "storage/ZRKPlayerData.h"
#include "ui/ZRKCommAnimation.h"
#include "ui/ZRKUIManager.h"
#include "ui/ZRKUIMessage.h"

namespace {

constexpr const char* HEXAGON_TEMPLATE = "HexagonTemplate";
constexpr const char* OBSTACLE_TEMPLATE = "ObstacleHexaTemplate";
constexpr const char* CROP_TEMPLATE_FOLDER = "Crop/";
constexpr float SHOW_IN_TIME = 0.5f;
constexpr float HINT_ALPHA = 0.2f, HINT_ALPHA_HIGH = 0.6f;
constexpr int CROP_RENDER_QUEUE = 7;  // a piece hexagon's crop marker, also after a harvest is undone
constexpr int BOARD_SCALE_TEST_ID = 2;
constexpr int NO_FINISH_SOUND_TEST_ID = 3;
// Play time of the first days after installation, and the one-time events at its milestones.
constexpr int EARLY_DAYS = 3;
constexpr std::pair<int, const char*> EARLY_PLAY_EVENTS[] = {{600, "T3_10"}, {1200, "T3_20"}, {1800, "T3_30"}};
constexpr float RIPE_BEAT_TIME = 0.6f;
constexpr float FLOWER_FLY_TIME = 0.7f;
constexpr float FLYING_FLOWER_SIZE = 96.f;
constexpr int FLYING_FLOWER_DEPTH = 40;  // above the board and the top bar
const platform::Vec3 FLOWER_FLY_CTRL{-220, 120, 0};
constexpr float TRAY_CROP_SIZE = 96.f;  // of a 94-wide hexagon, before the tray's scale
// OnInit pairs these with its handler names by position, and EnableLevelBtns locks them as a
// group.
const char* const LEVEL_BUTTONS[] = {"HintBtn", "BackBtn", "SettingBtn", "Diamond/AddBtn", "AgainBtn", "WatchAdsBtn"};

ZRKGuideManager& Guide() { return ZRKGuideManager::Inst(); }
ZRKDailyQuestManager& Daily() { return ZRKDailyQuestManager::Inst(); }
constexpr int DAILY_REPORT_CHAPTER = 10001;

// The level the player asked for when the tutorial took over.
std::string LevelAfterGuide() {
    const std::string& level = ZRKLevelManager::Inst().mLevelAfterGuide;
    return level.empty() ? "1_1" : level;
}

// A template without this child or without a sprite on it is passed over silently.
void SetSprite(platform::Node* hexa, const char* child, const std::string& sprite) {
    if (platform::Node* n = hexa->Find(child))
        if (auto* s = n->GetComponent<platform::Sprite>()) s->spriteName = sprite;
}

void SetChildActive(platform::Node* hexa, const char* child, bool active) {
    if (platform::Node* n = hexa->Find(child)) n->SetActive(active);
}

platform::Widget* WidgetAt(platform::Node* hexa, const char* child) {
    platform::Node* n = hexa->Find(child);
    return n ? n->GetComponent<platform::Widget>() : nullptr;
}

// The walk by index relies on Destroy leaving the child list as it is until the loop ends.
void DestroyChildren(platform::Node* node) {
    if (!node) return;
    for (size_t i = 0; i < node->ChildCount(); ++i) node->Child(i)->Destroy();
}

// Opens a screen by name, or says why it cannot while that screen is not part of the build.
void OpenScreen(const std::string& name, const platform::Args& args = {}) {
    if (!ZRKUIManager::Inst().TryOpenUI(name, args)) ZRKTools::LogWarning("Screen {0} is not available yet", name);
}

}  // namespace

// ---------------------------------------------------------------- creation and opening

void ZRKUILevel::OnInit() {
    mMapRoot = ZRKGetChild("MapRoot");
    mPieceLayout = ZRKGetChild("PieceLayout");
    mDragDropRoot = ZRKGetChild("DragDropRoot");
    mLevelPanel = GetNode()->GetComponent<platform::Panel>();
    mHexagonTemplate = platform::Engine::Get().GetResources().Load(HEXAGON_TEMPLATE);
    mShowClock = ZRKAddComponent<ShowClock>();
    // The show counts as held only while the finish task runs and another board lies above this
    // screen. The finish steps that wait through this clock depend on it.
    mShowClock->mHeld = [this] { return mFinishCo.Running() && ZRKUIManager::Inst().BoardAbove(mUIName); };
    mLevelAnimation = ZRKAddComponent<ZRKLevelAnimation>();
    mDiamond.Bind(GetNode());
    // Remembered before ShowLevel first moves the tray off screen; the later slides return to this
    // position.
    mLayoutOrgPos = mPieceLayout->localPosition;
    // ShowHand creates its own tween, so the curve set up on the hand in the scene is saved here
    // for it.
    if (platform::Node* hand = GetNode()->Find("HandPanel/Hand"))
        if (auto* tween = hand->GetComponent<platform::Tween>()) mHandCurve = tween->ease;

    ExposeMethod("OnHintBtnClick", [this](const platform::Args&) { OnHintBtnClick(); });
    ExposeMethod("OnBackBtnClick", [this](const platform::Args&) { OnBackBtnClick(); });
    ExposeMethod("OnSettingBtnClick", [this](const platform::Args&) { OnSettingBtnClick(); });
    ExposeMethod("OnDiamondBtnClick", [this](const platform::Args&) { OnDiamondBtnClick(); });
    ExposeMethod("OnAgainBtnClick", [this](const platform::Args&) { OnAgainBtnClick(); });
    ExposeMethod("OnWatchAdsBtnClick", [this](const platform::Args&) { OnWatchAdsBtnClick(); });
    // These last three are not bound to this screen's buttons; they are exposed to be called by
    // name.
    ExposeMethod("UpdateWatchAdsBtn", [this](const platform::Args&) { UpdateWatchAdsBtn(); });
    ExposeMethod("Reset", [this](const platform::Args&) { Reset(); });
    ExposeMethod("NextLevel", [this](const platform::Args& a) { NextLevel(platform::ArgAs<std::string>(a, 0)); });
    // Same order as LEVEL_BUTTONS, since the loop pairs them by index: entry 3 joins
    // "Diamond/AddBtn" to OnDiamondBtnClick. A button added to one list needs its handler at the
    // same place in the other.
    const char* handlers[] = {"OnHintBtnClick",    "OnBackBtnClick",  "OnSettingBtnClick",
                              "OnDiamondBtnClick", "OnAgainBtnClick", "OnWatchAdsBtnClick"};
    for (size_t i = 0; i < std::size(LEVEL_BUTTONS); ++i)
        if (platform::Node* btn = ZRKGetChild(LEVEL_BUTTONS[i])) AddOnClickWithAnimation(btn, handlers[i]);
}

void ZRKUILevel::OnUnInit() {
    for (const char* path : LEVEL_BUTTONS) DelOnClickWithAnimation(GetNode()->Find(path));
}

void ZRKUILevel::OnOpen(const platform::Args& args) {
    mLevelId = platform::ArgAs<std::string>(args, 0);
    mDiamond.Show(ZRKPlayerData::Inst().mDiamond);
    if (auto* price = ZRKGetChild<platform::Label>("HintBtn/Animation/Label"))
        price->text = std::to_string(ZRKLevelModel::Inst().GetHintDiamond());
    // On failure ShowLevel has already closed the screen, so no events may be subscribed and no
    // frame callback registered after it.
    if (!ShowLevel(mLevelId, false)) return;
    mUseHintCount = 0;
    mOperateCount = 0;
    ZRKLevelManager::Inst().SetLevel(mLevelId);
    ZRKQuestManager::Inst().LevelStart(mLevelId);
    SubscribeEvents(true);
    if (Guide().IsFirstLevelGuide()) SetGuideTip(true);
    // Play time: every frame of a running level clock counts for today and for the level.
    mFrameCallback = platform::Engine::Get().AddFrameCallback([this] {
        // Runs before the check of the level clock, so the tray figures also switch while no level
        // time is counted.
        UpdateTrayCrops();
        if (!ZRKLevelManager::Inst().mIsPlayingLevel) return;
        // Fractions carry over: 0.75 waiting plus a frame of 0.5 gives one whole second and leaves
        // 0.25. Seconds without focus are used up as well, but add nothing to the ad interval.
        float dt = platform::Engine::Get().GetClock().DeltaTime();
        ZRKGameTimeModel::Inst().addGameTime(dt);
        ZRKGameTimeModel::Inst().addLevelGameTime(dt);
        // Every whole second of focused play counts towards the next interstitial.
        for (mAdsSecond += dt; mAdsSecond >= 1.f; mAdsSecond -= 1.f)
            if (mIsGameFocus) ZRKAdsManager::Inst().addWaitInterval(1);
    });
}

void ZRKUILevel::OnClose() {
    // The callback walks the pieces through UpdateTrayCrops, so it goes before their nodes are
    // destroyed.
    platform::Engine::Get().RemoveFrameCallback(mFrameCallback);
    mFrameCallback = 0;
    DestroyLevelObjects();
    ClearLevelLists();
    SubscribeEvents(false);
    ZRKAudioManager::Inst().PlayBGM("BGM");
}

void ZRKUILevel::OnDestroy() {
    // Covers a screen destroyed while still open; after a normal close the handle is 0 and there
    // is nothing left to remove.
    if (mFrameCallback) platform::Engine::Get().RemoveFrameCallback(mFrameCallback);
    SubscribeEvents(false);
}

// ---------------------------------------------------------------- showing a level

bool ZRKUILevel::ShowLevel(const std::string& levelId, bool isShowGrowAni) {
    // Returns false when the level could not be built; by then its objects are gone and the screen
    // is closed, so callers must stop.
    UpdateWatchAdsBtn();
    if (auto* title = ZRKGetChild<platform::Label>("LevelTitle"))
        title->text = Guide().IsFirstLevelGuide()
                          ? "Tutorial"
                          : "Level " + std::to_string(ZRKLevelModel::Inst().GetPlayerLevelNumber(levelId));
    ClearLevelLists();
    // Parked one screen width to the left, from where CoShowLevel slides the tray in.
    mPieceLayout->localPosition = {-ScreenWidth(), mLayoutOrgPos.y, 0};
    try {
        // The cells must exist first: LoadRound restyles them for obstacles, and the pieces and
        // hint ghosts use them as targets.
        LoadMap(levelId);
        LoadRound(levelId);
    } catch (const std::exception& e) {
        // A level with no board or no tray cannot be played; the player goes back.
        ZRKTools::LogError("Level {0} cannot be opened: {1}", levelId, e.what());
        // A failure may come halfway through building, so whatever nodes and list entries exist
        // are removed before closing.
        DestroyLevelObjects();
        ClearLevelLists();
        Close();
        ZRKUIMessage::QuickMsg(LEVEL_BROKEN_MESSAGE);
        return false;
    }
    ShowFlowerCount();
    ShowChapterField(ZRKLevelManager::GetLevelChapter(levelId));
    // LoadRound has just set this flag: it is true when the level opens already solved.
    ShowSolvedBadge(mIsNeedReset);
    TryTriggerGuide();
    // Remembered as the state on opening, because the store will say "finished" as soon as this
    // play is recorded. A level finished before shows its tray at once, without the slide, the
    // growth or the tutorial hand.
    mIsLeaveAlreadyFinished = ZRKLevelModel::Inst().IsLevelFinish(levelId);
    if (mIsLeaveAlreadyFinished)
        mPieceLayout->localPosition = mLayoutOrgPos;
    else
        StartTask(CoShowLevel(isShowGrowAni));
    return true;
}

// Drops pointers and entries but destroys no nodes; that is the part of DestroyLevelObjects. The
// piece lists themselves stay until LoadRound replaces them, while mPieceInfoDic, which points
// into them, is emptied here.
void ZRKUILevel::ClearLevelLists() {
    mTrayCropShown.clear();
    mBoard = Board();
    mMapHexaList.clear();
    mHintObjectDic.clear();
    mShownHintList.clear();
    mFinishPiece.clear();
    mCropAniList.clear();
    mHexaTransList.clear();
    mCyclesTransList.clear();
    mCyclesAniList.clear();
    mPieceInfoDic.clear();
    mPieceColliderDic.clear();
    mPieceCropDic.clear();
}

void ZRKUILevel::DestroyLevelObjects() {
    // Animations and the reset hold pieces; they stop before the pieces go.
    mLevelAnimation->StopAllTasks();
    StopAllTasks();
    DestroyChildren(mMapRoot);
    DestroyChildren(mPieceLayout);
    DestroyChildren(mDragDropRoot);
}

platform::Task ZRKUILevel::CoShowLevel(bool isShowGrowAni) {
    platform::Tween::MoveTo(mPieceLayout, mLayoutOrgPos, SHOW_IN_TIME);
    // The wait matches the slide, so neither the growth nor the hand starts while the tray is
    // still moving.
    co_await platform::WaitSeconds(SHOW_IN_TIME);
    // Plays the growth step that leads into this round: round 2 shows step 1, round 3 shows step
    // 2. It happens only on arrival through NextLevel, not on opening the screen.
    if (mStartIdx == 1 && mRound >= 2 && isShowGrowAni) {
        auto entry = mLevelAnimation->CropAnimation(mCropAniList, mRound - 1, false);
        if (entry) co_await entry->Completed();
    }
    ShowHand();
}

void ZRKUILevel::NextLevel(const std::string& levelId) {
    ZRKAudioManager::Inst().PlayBGM("BGM");
    // ShowLevel only clears the lists, so the old level's tasks and nodes have to go here first.
    DestroyLevelObjects();
    mUseHintCount = 0;
    mOperateCount = 0;
    mLevelId = levelId;
    if (!ShowLevel(levelId, true)) return;
    ZRKLevelManager::Inst().SetLevel(levelId);
    ZRKQuestManager::Inst().LevelStart(levelId);
    // ShowLevel leaves the tray of an already finished level in place; this sends it off to the
    // left again, so every next level slides in alike.
    mPieceLayout->localPosition = {-ScreenWidth(), mLayoutOrgPos.y, 0};
    platform::Tween::MoveTo(mPieceLayout, mLayoutOrgPos, SHOW_IN_TIME);
}

// ---------------------------------------------------------------- the board

void ZRKUILevel::LoadMap(const std::string& levelId) {
    int maxRow = 0, maxCol = 0;
    // The map is stored beside the round under its own name: level "1_1" reads "1_1_map". The call
    // also fills in the two grid limits.
    auto records = ZRKLevelModel::Inst().LoadMapSetting(levelId + "_map", maxRow, maxCol);
    // Assigned into the same member, so the address handed to each cell in Setup stays valid.
    mBoard = Board(records, maxCol, maxRow);
    auto& resources = platform::Engine::Get().GetResources();
    for (size_t i = 0; i < mBoard.Cells().size(); ++i) {
        const Board::Cell& cell = mBoard.Cells()[i];
        platform::Node* hexa = resources.Instantiate(*mHexagonTemplate, mMapRoot);
        hexa->SetName(cell.name);
        MapHexaStyle(hexa, cell.type);
        hexa->ResetTransform();
        hexa->localPosition = cell.centre;
        auto* mapHexa = hexa->AddComponent<ZRKMapHexa>();
        // The loop index becomes the cell's id, and mMapHexaList grows in the same order. Other
        // methods index that list with cell numbers from the board, so the two orders must not
        // part.
        mapHexa->Setup(mBoard, static_cast<int>(i));
        mMapHexaList.push_back(mapHexa);
    }
    // Shifting by the negative centre puts the middle of the board at x = 0; the height set in the
    // scene is kept.
    mMapRoot->localPosition = {-mBoard.CentreX(), mMapRoot->localPosition.y, 0};
    // The root node is shared by successive levels, so an enlargement from an earlier one is
    // undone before the test below.
    mMapRoot->localScale = {1, 1, 1};
    const auto* scaleTest = ZRKLevelModel::Inst().GetMapScaleTestData();
    // Only boards small in both directions are enlarged: 5 rows by 7 columns qualifies, 6 rows or
    // 8 columns does not.
    if (scaleTest && scaleTest->Id == BOARD_SCALE_TEST_ID && mBoard.RowsSpanned() < 5.5f &&
        mBoard.ColumnsSpanned() < 7.5f)
        mMapRoot->localScale = {scaleTest->Scale, scaleTest->Scale, scaleTest->Scale};
}

// Can run twice on one cell: from LoadMap with the map's own type, and from LoadRound when an
// obstacle changes that type.
void ZRKUILevel::MapHexaStyle(platform::Node* hexaTrans, HexagonType hexaType) {
    SetChildActive(hexaTrans, "Projection", true);
    SetChildActive(hexaTrans, "WhiteFrame", true);
    std::string sprite;
    switch (hexaType) {
    case HexagonType::eNormal:
        sprite = "HexaMap";
        break;
    case HexagonType::eFixed:
        sprite = "HexaBgGray";
        break;
    case HexagonType::eFill2:
    case HexagonType::eBlackHole:
        sprite = "HexaMap";
        AddObstacle(hexaTrans);
        break;
    default:
        ZRKTools::LogError("Unknow Block Type : {0}", static_cast<int>(hexaType));
        // An unknown type leaves the icon as the template has it and gets no obstacle.
        return;
    }
    SetSprite(hexaTrans, "Icon", sprite);
    // The half-unit shift belongs to the "HexaMap" picture; other sprites are set back to 0, which
    // matters when a cell is styled again.
    if (platform::Node* icon = hexaTrans->Find("Icon")) icon->localPosition.x = sprite == "HexaMap" ? -0.5f : 0.f;
    // This node exists only where AddObstacle put one, so plain cells skip the idle clips.
    if (platform::Node* ani = hexaTrans->Find("Obstacle/ObsAni")) {
        auto* animator = ani->GetComponent<platform::Animator>();
        if (hexaType == HexagonType::eFill2)
            animator->SetAnimation(0, "SLYS_sl3", false);
        else if (hexaType == HexagonType::eBlackHole)
            animator->SetAnimation(0, "XWST_dj", true);
    }
}

void ZRKUILevel::AddObstacle(platform::Node* hexaTrans) {
    platform::Node* holder = hexaTrans->Find("Obstacle");
    // A second styling pass finds the node already there and must not stack another on it.
    if (!holder || holder->Find("ObsAni")) return;
    platform::Node* ani = platform::Engine::Get().GetResources().Instantiate(OBSTACLE_TEMPLATE, holder);
    if (!ani) return;
    ani->SetName("ObsAni");
    auto* modifier = ani->GetOrAddComponent<ZRKRenderQueueModifier>();
    // Ties the obstacle's depth to the cell's icon, so it stays in the same layer if that depth
    // changes.
    modifier->Add2Panel(mLevelPanel, WidgetAt(hexaTrans, "Icon"), false);
}

// ---------------------------------------------------------------- the round and its pieces

void ZRKUILevel::LoadRound(const std::string& levelId) {
    auto& model = ZRKLevelModel::Inst();
    // Fills mObstacleList as well as returning the pieces grouped by type.
    auto pieces = model.LoadRoundSetting(levelId, mObstacleList);
    // The lists get their final home before BuildPiece runs, because mPieceInfoDic stores pointers
    // to their elements. Adding or removing pieces later would leave those pointers dangling.
    mNormalPieceList = std::move(pieces[PiecesType::eNormal]);
    mInterferencePieceList = std::move(pieces[PiecesType::eInterfrence]);
    const LevelData* level = model.GetLevelData(levelId);
    ZRKTools::Assert(level != nullptr, "Level {0} is not in the catalogue", levelId);
    size_t pieceCount = mNormalPieceList.size() + mInterferencePieceList.size();
    // BuildPiece takes a piece's crop from CropList by the piece's id, so the list needs at least
    // one entry per piece.
    ZRKTools::Assert(level->CropList.size() >= pieceCount);

    // Each crop of the level is resolved before the first piece is built, so a missing template
    // shows up before any piece node exists.
    std::map<Crop, std::shared_ptr<const Json>> cropTemplates;
    auto& resources = platform::Engine::Get().GetResources();
    for (Crop crop : level->CropList) {
        auto tmpl = resources.Load(CROP_TEMPLATE_FOLDER + CropName(crop));
        ZRKTools::Assert(tmpl != nullptr, "Crop template missing : {0}", CropName(crop));
        cropTemplates[crop] = tmpl;
    }
    mRound = ZRKLevelManager::GetLevelRound(levelId);
    mStartIdx = model.GetLevelAniStartIdx();
    // The later of start index and round decides how grown the crops look, capped at 3: start 1 in
    // round 2 gives 2, start 4 gives 3.
    mCropStage = std::min(std::max(mStartIdx, mRound), 3);
    // A finished level opens solved, except in a daily quest, which has to be played from an empty
    // board.
    mIsNeedReset = model.IsLevelFinish(levelId) && !Daily().IsStartingDailyQuest();

    // Obstacles turn board cells into fill-twice cells and black holes.
    for (const ObstacleData& obstacle : mObstacleList) {
        // The board changes the cell's type and returns its index; the cell's look is then brought
        // in line with the new type.
        const int cell = mBoard.ApplyObstacle(obstacle);
        MapHexaStyle(mMapHexaList[static_cast<size_t>(cell)]->GetNode(), obstacle.HexaType);
    }

    // Filled by ShowSolvedCells while the pieces are built, with the later piece taking the place
    // of the earlier one. On a level still to be played it stays empty, so the loop after the
    // pieces draws no obstacle as filled.
    mSolvedUpper.clear();
    for (ZRKPieceInfo& piece : mNormalPieceList) BuildPiece(piece, level->CropList, cropTemplates);
    for (ZRKPieceInfo& piece : mInterferencePieceList) BuildPiece(piece, level->CropList, cropTemplates);
    for (auto& [cell, upper] : mSolvedUpper) mMapHexaList[static_cast<size_t>(cell)]->ShowFilled();
}

void ZRKUILevel::BuildPiece(ZRKPieceInfo& piece, const std::vector<Crop>& cropList,
                            const CropTemplates& cropTemplates) {
    const int id = piece.Id;
    mPieceInfoDic[id] = &piece;
    constexpr float TRAY = HexGeometry::TRAY_SCALE;
    platform::Node* pieceObj = mPieceLayout->AddChild(std::to_string(id));
    pieceObj->localScale = {TRAY, TRAY, TRAY};
    // Converts the stored position from the scale it was laid out at to the tray's own: at a
    // PieceScale of twice TRAY, the offsets are halved. The extra term in y moves the piece by the
    // scale difference times the design height and vanishes when both scales agree.
    pieceObj->localPosition = {
        piece.PiecePos.x * TRAY / piece.PieceScale.x,
        piece.PiecePos.y * TRAY / piece.PieceScale.x + (TRAY - piece.PieceScale.y) * platform::DESIGN_HEIGHT, 0};
    // "Fixed" stays behind as the outline in the tray while "Move" is the part that is dragged.
    // Both are written into the piece, through which the other methods reach them.
    platform::Node* fixed = pieceObj->AddChild("Fixed");
    platform::Node* move = pieceObj->AddChild("Move");
    piece.FixedTrans = fixed;
    piece.MovedTarns = move;
    Crop crop = cropList[static_cast<size_t>(id)];
    mPieceCropDic[id] = crop;
    const Json& cropTemplate = *cropTemplates.at(crop);

    auto& resources = platform::Engine::Get().GetResources();
    for (const ZRKHexaInfo& info : piece.HexaList) {
        // The outline left in the tray: a green slot with a shadow.
        platform::Node* slot = resources.Instantiate(*mHexagonTemplate, fixed);
        slot->SetName(info.Name);
        slot->localPosition = info.Position;
        SetChildActive(slot, "Shadow", true);
        SetSprite(slot, "Shadow", "HexaShadow2");
        SetSprite(slot, "Bg", "HexaGreenBg");
        SetChildActive(slot, "Icon", false);
        mHexaTransList.push_back(BuildMoveHexa(move, info, crop, cropTemplate, false));
    }
    move->AddComponent<platform::Widget>()->depth = 1;
    // A level opened solved counts all its pieces as placed, interference ones too, so that Reset
    // has something to undo and handles each of them.
    if (mIsNeedReset) mFinishPiece.push_back(id);
    // An interference piece has no place on the board, so it gets no ghost; looking one up by its
    // id would find nothing.
    if (piece.PieceType == PiecesType::eNormal) BuildHint(piece, crop, cropTemplate);
    // Must come before the move to the map below: the drag item is given the current parent, which
    // has to be the tray node for Reset to bring the piece home.
    AddPieceColliderAndDrag(piece, move, !mIsNeedReset);
    if (mIsNeedReset && piece.PieceType == PiecesType::eNormal) {
        // A level finished before opens solved.
        move->SetParent(mMapRoot, false);
        move->ResetTransform();
        move->localPosition = piece.HintPos;
        // Needs the final position, since the hexagons are matched to cells by where they lie.
        ShowSolvedCells(move);
    }
}

// Used for pieces and hint ghosts alike; isGhost keeps a ghost out of the lists that drive growth,
// harvest and the tray icons.
platform::Node* ZRKUILevel::BuildMoveHexa(platform::Node* parent, const ZRKHexaInfo& info, Crop crop,
                                          const Json& cropTemplate, bool isGhost) {
    auto& resources = platform::Engine::Get().GetResources();
    platform::Node* hexa = resources.Instantiate(*mHexagonTemplate, parent);
    hexa->SetName(info.Name);
    hexa->localPosition = info.Position;
    // Lifts the hexagon one layer above the tray slot made from the same template. It runs before
    // the crop figure is added, whose depth follows a marker instead.
    for (platform::Widget* w : hexa->GetComponentsInChildren<platform::Widget>(true)) ++w->depth;
    SetSprite(hexa, "Icon", "HexaBg" + std::to_string(static_cast<int>(crop)));
    platform::Node* holder = hexa->Find("Crop/Crop");
    ZRKTools::Assert(holder != nullptr, "HexagonTemplate has no Crop/Crop");
    platform::Node* figure = resources.Instantiate(cropTemplate, holder);
    figure->SetName("Crop");
    figure->ResetTransform();
    // One offset per round, counted from 1: round 1 uses entry 0. A crop without data keeps the
    // position ResetTransform gave it.
    if (const CropData* data = ZRKLevelModel::Inst().GetCropData(crop))
        figure->localPosition = data->OffsetList[static_cast<size_t>(mRound - 1)];
    auto* ani = figure->GetOrAddComponent<platform::Animator>();
    PlayCropIdle(ani);
    if (!isGhost) {
        mCropAniList.push_back(ani);
        AddTrayCrop(hexa, crop);
    }
    // The figure takes its depth from the hexagon's marker, so raising the marker raises the crop
    // with it.
    figure->GetOrAddComponent<ZRKRenderQueueModifier>()->Add2Panel(mLevelPanel, WidgetAt(hexa, "CropRenderQ"), false);
    if (platform::Node* particle = hexa->Find("Crop/Particle"))
        particle->GetOrAddComponent<ZRKRenderQueueModifier>()->Add2Panel(mLevelPanel, WidgetAt(hexa, "ParticleRenderQ"),
                                                                         false);
    return hexa;
}

void ZRKUILevel::AddTrayCrop(platform::Node* hexa, Crop crop) {
    // In the small tray the growing figure is hard to tell apart: the ripe crop stands in for
    // it there, as large as the hexagon allows.
    std::string name = CropName(crop);
    // Sprite names are in lower case. The unsigned char parameter matters because tolower is
    // undefined for negative values other than EOF.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    platform::Node* icon = hexa->AddChild("TrayCrop");
    auto* sprite = icon->AddComponent<platform::Sprite>();
    sprite->spriteName = "crop_" + name + "_3";
    sprite->width = TRAY_CROP_SIZE;
    sprite->height = TRAY_CROP_SIZE;
    sprite->depth = CROP_RENDER_QUEUE;
    // Starts hidden; UpdateTrayCrops turns it on once it has worked out where the piece is.
    icon->SetActive(false);
}

void ZRKUILevel::UpdateTrayCrops() {
    for (auto& [id, info] : mPieceInfoDic) {
        ZRKDragDropItem* drag = GetDragItem(id);
        if (!drag) continue;
        // A piece is in the tray when it is neither on the map nor in the player's hand; picking
        // it up already brings back the growing figure.
        bool inTray = !drag->mIsAttach2Map && !drag->mIsDraging;
        auto shown = mTrayCropShown.find(id);
        // Called every frame, so the hexagons are only touched when the state changes. A piece
        // without an entry is handled the first time it is seen, which sets up each new level.
        if (shown != mTrayCropShown.end() && shown->second == inTray) continue;
        mTrayCropShown[id] = inTray;
        platform::Node* move = info->MovedTarns;
        for (size_t i = 0; i < move->ChildCount(); ++i) {
            platform::Node* hexa = move->Child(i);
            SetChildActive(hexa, "TrayCrop", inTray);
            SetChildActive(hexa, "Crop", !inTray);
        }
    }
}

void ZRKUILevel::PlayCropIdle(platform::Animator* ani) const {
    // The idle clips lie four places after the stage number: stage 1 asks for clip 5, stage 3 for
    // clip 7.
    ani->SetAnimation(0, ZRKLevelAnimation::CropClip(mCropStage + 4), false);
}

void ZRKUILevel::BuildHint(const ZRKPieceInfo& piece, Crop crop, const Json& cropTemplate) {
    platform::Node* hint = mMapRoot->AddChild("Hint");
    hint->localPosition = piece.HintPos;
    // Its own panel at the board's depth fades the whole ghost, crops included.
    auto* panel = hint->AddComponent<platform::Panel>();
    panel->depth = mLevelPanel ? mLevelPanel->depth : 0;
    panel->alpha = HINT_ALPHA;
    for (const ZRKHexaInfo& info : piece.HexaList) BuildMoveHexa(hint, info, crop, cropTemplate, true);
    // Built along with the piece but hidden until DoShowHint turns it on.
    hint->SetActive(false);
    mHintObjectDic[piece.Id] = hint;
}

void ZRKUILevel::AddPieceColliderAndDrag(const ZRKPieceInfo& pieceInfo, platform::Node* pieceObj, bool isEnableDrag) {
    auto* collider = pieceObj->AddComponent<platform::Collider>();
    collider->points = pieceInfo.ColliderPathList;
    // Interference pieces are registered too, so the colliders of the whole level can be switched
    // together on finish and reset.
    mPieceColliderDic[pieceInfo.Id] = collider;
    auto* drag = pieceObj->AddComponent<ZRKDragDropItem>();
    drag->Setup(this, pieceInfo, mMapHexaList, pieceObj->Parent(), mPieceColliderDic);
    drag->SetEnabled(isEnableDrag);
}

// Null for an unknown id, for a piece whose nodes are not built yet, or when the node carries no
// drag item; callers test for it.
ZRKDragDropItem* ZRKUILevel::GetDragItem(int pieceId) const {
    auto it = mPieceInfoDic.find(pieceId);
    return it == mPieceInfoDic.end() || !it->second->MovedTarns
               ? nullptr
               : it->second->MovedTarns->GetComponent<ZRKDragDropItem>();
}

void ZRKUILevel::ShowChapterField(int chapter) {
    auto* background = ZRKGetChild<platform::Sprite>("Background");
    if (!background) return;
    // Each chapter's own field where its art exists, else the common meadow.
    std::string own = "bg_level_" + std::to_string(chapter);
    std::error_code ec;
    // The overload with an error code reports a failed lookup as "not there" instead of throwing,
    // so the common background is used then.
    bool exists = std::filesystem::exists(platform::Engine::Get().DataPath() + "/sprites/" + own + ".svg", ec);
    background->spriteName = exists ? own : "bg_level";
}

void ZRKUILevel::ShowSolvedBadge(bool show) {
    if (platform::Node* badge = ZRKGetChild("SolvedBadge")) badge->SetActive(show);
}

void ZRKUILevel::ForObstacleHexas(platform::Node* node,
                                  const std::function<void(int, HexagonType, platform::Node*)>& visit) {
    // Finds the hexagons of a piece or ghost that lie on obstacle cells. The cell's position is
    // converted into the node's own space and compared with each child there, so the node may hang
    // anywhere in the scene but must already be in place.
    for (const ObstacleData& obstacle : mObstacleList) {
        if (!Board::IsObstacle(obstacle.HexaType)) continue;
        const int cell = mBoard.Find(obstacle.MapHexaName);
        // An obstacle naming a cell the board does not have is skipped.
        if (cell < 0) continue;
        platform::Node* cellNode = mMapHexaList[static_cast<size_t>(cell)]->GetNode();
        platform::Vec2 local = node->WorldToLocal(cellNode->WorldPosition().XY());
        for (size_t i = 0; i < node->ChildCount(); ++i) {
            platform::Node* hexa = node->Child(i);
            if (!HexGeometry::SameCell(hexa->localPosition, {local.x, local.y, 0})) continue;
            visit(cell, obstacle.HexaType, hexa);
            // One node has at most one hexagon on a given cell, so the search for this cell can
            // end.
            break;
        }
    }
}

void ZRKUILevel::CheckHintPoint(platform::Node* node) {
    // Leaves the ghost's hexagons out over obstacle cells, so the ghost does not cover the
    // obstacle.
    ForObstacleHexas(node, [](int, HexagonType, platform::Node* hexa) { hexa->SetActive(false); });
}

void ZRKUILevel::ShowSolvedCells(platform::Node* move) {
    // As the board looked when it was solved: a black hole keeps what it swallowed, a
    // fill-twice cell shows the upper of its two pieces.
    ForObstacleHexas(move, [this](int cell, HexagonType type, platform::Node* hexa) {
        if (type != HexagonType::eFill2) {
            hexa->SetActive(false);
            return;
        }
        // A reference into the map: the first piece on the cell finds null and stores its hexagon,
        // the second hides that one and takes its place.
        platform::Node*& upper = mSolvedUpper[cell];
        if (upper) upper->SetActive(false);
        upper = hexa;
    });
}

// ---------------------------------------------------------------- the guide

void ZRKUILevel::TryTriggerGuide() {
    auto has = [this](HexagonType type) {
        return std::any_of(mObstacleList.begin(), mObstacleList.end(), [type](auto& o) { return o.HexaType == type; });
    };
    // One guide at most is started, in the order interference, fill-twice, black hole. When the
    // fill-twice guide does not start, a black hole on the same board still gets its turn.
    if (!mInterferencePieceList.empty())
        Guide().TryStartGuide(GuideId::eInterferenceLevel);
    else if (has(HexagonType::eFill2)) {
        if (!Guide().TryStartGuide(GuideId::eFill2Level) && has(HexagonType::eBlackHole))
            Guide().TryStartGuide(GuideId::eBlockHoleLevel);
    } else if (has(HexagonType::eBlackHole)) {
        Guide().TryStartGuide(GuideId::eBlockHoleLevel);
    }
}

void ZRKUILevel::SetGuideTip(bool show) {
    platform::Node* tip = GetNode()->Find("HandPanel/GuideTipLabel");
    if (!tip) return;
    tip->SetActive(show);
    const GuideData* data = ZRKGuideModel::Inst().GetGuideData(GuideId::eFistLevel);
    if (auto* label = tip->GetComponent<platform::Label>(); label && data) label->text = data->Description;
}

// During the tutorial a hand shows the way from the first piece never placed to its ghost.
void ZRKUILevel::ShowHand() {
    if (!Guide().IsFirstLevelGuide()) return;
    const ZRKPieceInfo* piece = nullptr;
    for (const ZRKPieceInfo& p : mNormalPieceList)
        if (std::find(mFinishPiece.begin(), mFinishPiece.end(), p.Id) == mFinishPiece.end()) {
            piece = &p;
            break;
        }
    platform::Node* hand = GetNode()->Find("HandPanel/Hand");
    // Once each normal piece has been placed there is nothing left to point at.
    if (!piece || !hand) return;
    platform::Node* ghost = mHintObjectDic.at(piece->Id);
    // The ghost is free during the tutorial. Noting its id keeps a later call, as after a
    // cancelled drag, from starting a second pulse on it.
    if (std::find(mShownHintList.begin(), mShownHintList.end(), piece->Id) == mShownHintList.end()) {
        DoShowHint(ghost);
        mShownHintList.push_back(piece->Id);
    }
    // Gives the world position 94 units above a node, measured in its parent's space, so the hand
    // points from above at both ends of its path.
    auto raised = [](platform::Node* n) {
        platform::Vec3 p = n->localPosition;
        platform::Vec2 w = n->Parent()->LocalToWorld({p.x, p.y + 94});
        return platform::Vec3{w.x, w.y, 0};
    };
    hand->SetWorldPosition({-50, -50, 0});
    hand->SetActive(true);
    auto* tween = platform::Tween::MoveTo(hand, raised(ghost), 2.f, mHandCurve, true);
    // Start, delay and looping are set before Play; the hand then repeats the path until HideHand
    // switches it off.
    tween->from = raised(piece->FixedTrans);
    tween->delay = 0.5f;
    tween->style = platform::Tween::Style::Loop;
    tween->Play();
}

void ZRKUILevel::HideHand() {
    if (!Guide().IsFirstLevelGuide()) return;
    if (platform::Node* hand = GetNode()->Find("HandPanel/Hand")) hand->SetActive(false);
}

// ---------------------------------------------------------------- reports from the dragging

void ZRKUILevel::OnDrop2Map(int pieceId, platform::Node* pieceObj) {
    ++mOperateCount;
    ZRKEvent::PieceMove()(pieceId);
    PlaySound("Drag2Map");
    mLevelAnimation->DropAni(pieceObj);
    // Lists each piece once, however often it is dropped. OnDropBack does not take an id out
    // again, so the list means "placed at least once" and not "on the board now".
    if (std::find(mFinishPiece.begin(), mFinishPiece.end(), pieceId) == mFinishPiece.end())
        mFinishPiece.push_back(pieceId);
    if (IsFinish()) OnLevelFinish();
}

void ZRKUILevel::OnDropBack(int pieceId) {
    // Taking a piece back to the tray counts as an operation, just like placing one.
    ++mOperateCount;
    ZRKEvent::PieceMove()(pieceId);
    PlaySound("DragBack");
}

// A cancelled drag changes nothing, so it is neither counted nor announced; in the tutorial the
// hand appears again.
void ZRKUILevel::OnDropCancel(int) {
    PlaySound("DragBack");
    ShowHand();
}

// ---------------------------------------------------------------- hints

void ZRKUILevel::OnHintBtnClick() {
    PlaySound("Tips");
    // Only a hint that was really paid for and shown is counted and announced.
    if (!ShowHint()) return;
    ++mUseHintCount;
    ZRKEvent::UseHint()();
}

bool ZRKUILevel::ShowHint() {
    int id = FindHint();
    // These checks come before the payment, so a hint that cannot be shown costs nothing.
    if (id < 0 || mIsNeedReset || Guide().IsGuiding()) return false;
    int price = ZRKLevelModel::Inst().GetHintDiamond();
    // Too few diamonds leaves the balance alone and leads to the recharge screen instead.
    if (!ZRKPlayerData::Inst().DecDiamond(price)) {
        OpenScreen("Recharge");
        return false;
    }
    DoShowHint(mHintObjectDic.at(id));
    mShownHintList.push_back(id);
    return true;
}

void ZRKUILevel::DoShowHint(platform::Node* hint) {
    CheckHintPoint(hint);
    hint->SetActive(true);
    auto* tween = platform::Tween::AlphaTo(hint, HINT_ALPHA_HIGH, 0.5f);
    // The ghost pulses back and forth between alpha 0.2 and 0.6 until it is hidden.
    tween->alphaFrom = HINT_ALPHA;
    tween->style = platform::Tween::Style::PingPong;
}

void ZRKUILevel::HideAllHint() {
    for (auto& [id, hint] : mHintObjectDic) hint->SetActive(false);
}

// ---------------------------------------------------------------- again

void ZRKUILevel::Reset() {
    // With no piece ever placed there is nothing to undo.
    if (mFinishPiece.empty()) return;
    ZRKAudioManager::Inst().PlayBGM("BGM");
    // Read again from the store: after a first finish it is now true, so solving the level once
    // more brings no second flower flight and no further crop count.
    mIsLeaveAlreadyFinished = ZRKLevelModel::Inst().IsLevelFinish(mLevelId);
    StartTask(CoReset());
}

platform::Task ZRKUILevel::CoReset() {
    // A level opened solved has its obstacles drawn as filled, so its cells are put back to their
    // empty look here.
    if (mIsNeedReset)
        for (ZRKMapHexa* cell : mMapHexaList) cell->Reset();
    mIsNeedReset = false;
    ShowSolvedBadge(false);
    // After a finish the tray has slid off to the right. It is brought back first, and the wait is
    // longer than the slide so that it has come to rest.
    if (!(mPieceLayout->localPosition == mLayoutOrgPos)) {
        platform::Tween::MoveTo(mPieceLayout, mLayoutOrgPos, 0.2f);
        co_await platform::WaitSeconds(0.4f);
    }
    for (platform::Animator* ani : mCropAniList) PlayCropIdle(ani);
    for (platform::Node* hexa : mHexaTransList)
        if (platform::Node* particle = hexa->Find("Crop/Particle")) particle->SetActive(false);
    // The same rounds in which CoLevelFinish harvests; in the others the crops never left their
    // hexagons.
    if (mStartIdx <= 3 && (mRound == 3 || mStartIdx == 3)) {
        // Undo the harvest: crops back on their hexagons.
        for (const auto& ring : mCyclesTransList)
            for (platform::Node* holder : ring) {
                // Rings hold null where no crop was matched to a cell.
                if (!holder) continue;
                platform::Node* hexa = holder->Parent();
                if (auto* marker = WidgetAt(hexa, "CropRenderQ")) marker->depth = CROP_RENDER_QUEUE;
                SetChildActive(hexa, "Bg", true);
                if (platform::Node* icon = hexa->Find("Icon")) icon->localScale = {1, 1, 1};
                holder->localScale = {1, 1, 1};
                holder->localPosition = {};
                holder->SetActive(true);
            }
        mCyclesTransList.clear();
        mCyclesAniList.clear();
    }
    // Walked as a copy, so the loop holds even if the list changes while the pieces are reset.
    std::vector<int> pieces = mFinishPiece;
    for (int id : pieces) {
        ZRKDragDropItem* drag = GetDragItem(id);
        if (!drag) continue;
        drag->Reset();
        platform::Node* move = drag->GetNode();
        move->SetParent(drag->mOriginParent, true);
        drag->mParent = drag->mOriginParent;
        platform::Tween::MoveTo(move, drag->mOriginParent->WorldPosition(), 0.2f, platform::Ease::OutQuad, true);
        platform::Tween::ScaleTo(move, {1, 1, 1}, 0.2f);
        // Hexagons hidden on black holes and fill-twice cells must be visible again in the tray.
        for (size_t i = 0; i < move->ChildCount(); ++i) move->Child(i)->SetActive(true);
    }
    // Undoes the lock set in OnLevelFinish, for the whole set of pieces.
    for (auto& [id, collider] : mPieceColliderDic) collider->SetEnabled(true);
    mFinishPiece.clear();
    // As long as the flight home, so that a piece cannot be picked up while it is still moving.
    co_await platform::WaitSeconds(0.2f);
    for (auto& [id, info] : mPieceInfoDic)
        if (ZRKDragDropItem* drag = GetDragItem(id)) drag->SetEnabled(true);
}

// ---------------------------------------------------------------- buttons

void ZRKUILevel::OnAgainBtnClick() { Reset(); }

void ZRKUILevel::OnBackBtnClick() {
    Close();
    // Closing clears the level's lists but not mLevelId, so it can still be used here.
    std::string level = mLevelId;
    ZRKQuestManager::Inst().LevelEnd(mLevelId);
    if (Guide().IsFirstLevelGuide()) {
        HideHand();
        Guide().CancelGuide();
        SetGuideTip(false);
        // Leaving the tutorial shows the chapter of the level the player originally asked for, or
        // of "1_1" if there was none.
        level = LevelAfterGuide();
    } else if (Daily().IsStartingDailyQuest()) {
        Daily().CancelDaily();
        // A daily quest does not return to the level selection; it is cancelled and the screen is
        // simply gone.
        return;
    }
    const int chapter = ZRKLevelManager::GetLevelChapter(level);
    ZRKUIManager::Inst().OpenUI("SelectLevel", {chapter, level});
}

void ZRKUILevel::OnSettingBtnClick() { OpenScreen("Setting"); }

void ZRKUILevel::OnDiamondBtnClick() { OpenScreen("Recharge"); }

void ZRKUILevel::UpdateWatchAdsBtn() {
    if (platform::Node* btn = GetNode()->Find("WatchAdsBtn")) btn->SetActive(ZRKAdsModel::Inst().CanWatchRewardAds());
}

void ZRKUILevel::OnWatchAdsBtnClick() {
    platform::Node* btn = GetNode()->Find("WatchAdsBtn");
    if (!btn) return;
    // Asked again at the click, as the answer may have changed since the button was last updated.
    if (!ZRKAdsModel::Inst().CanWatchRewardAds()) {
        btn->SetActive(false);
        return;
    }
    auto* collider = btn->GetComponent<platform::Collider>();
    // Locked for a second, so a double tap does not request two ads.
    if (collider) collider->SetEnabled(false);
    ZRKAdsManager::Inst().TryShowRewardAds();
    // The collider is passed as a parameter because a coroutine keeps copies of its parameters,
    // while captures would live in this temporary lambda, which is gone before the wait ends.
    StartTask([](platform::Collider* c) -> platform::Task {
        co_await platform::WaitSeconds(1.f);
        if (c) c->SetEnabled(true);
    }(collider));
}

void ZRKUILevel::OnBack() {
    platform::Node* back = GetNode()->Find("BackBtn");
    auto* collider = back ? back->GetComponent<platform::Collider>() : nullptr;
    // The back key obeys the same lock as the button, so it does nothing while the finish show has
    // the buttons disabled.
    if (collider && collider->Enabled()) OnBackBtnClick();
}

void ZRKUILevel::EnableLevelBtns(bool isEnable) {
    for (const char* path : LEVEL_BUTTONS)
        if (platform::Node* btn = GetNode()->Find(path))
            if (auto* collider = btn->GetComponent<platform::Collider>()) collider->SetEnabled(isEnable);
}

// ---------------------------------------------------------------- events

void ZRKUILevel::SubscribeEvents(bool subscribe) {
    // The two branches must list the same handlers, or one would stay subscribed after closing.
    // OnClose and OnDestroy both pass false, so removal can run twice.
    if (subscribe) {
        ZRKEvent::DiamondChangeEvent().Add(this, &ZRKUILevel::OnDiamondChange);
        ZRKEvent::ExitLevelEvent().Add(this, &ZRKUILevel::OnExitLevel);
        ZRKEvent::LoseFocusEvent().Add(this, &ZRKUILevel::OnPressHome);
        ZRKEvent::GetFocusEvent().Add(this, &ZRKUILevel::OnGetFocusEvent);
    } else {
        ZRKEvent::DiamondChangeEvent().Remove(this, &ZRKUILevel::OnDiamondChange);
        ZRKEvent::ExitLevelEvent().Remove(this, &ZRKUILevel::OnExitLevel);
        ZRKEvent::LoseFocusEvent().Remove(this, &ZRKUILevel::OnPressHome);
        ZRKEvent::GetFocusEvent().Remove(this, &ZRKUILevel::OnGetFocusEvent);
    }
}

void ZRKUILevel::OnDiamondChange(int preNum, int curNum) { mDiamond.Change(preNum, curNum); }

void ZRKUILevel::OnExitLevel() {
    // Counted before the report, so the number of quits sent includes this one.
    if (!ZRKLevelModel::Inst().IsLevelFinish(mLevelId)) ZRKLevelModel::Inst().IncQuitLevelCount(mLevelId);
    // Has to precede OnBackBtnClick, which cancels a running daily quest that the report still
    // looks at.
    ReportLevelInfo(ExitLevelReason::eQuit);
    OnBackBtnClick();
    ZRKAdsManager::Inst().TryShowAds(PopAdsType::eBack, false);
}

void ZRKUILevel::OnPressHome() {
    if (!ZRKLevelModel::Inst().IsLevelFinish(mLevelId)) ZRKLevelModel::Inst().IncHomeQuitLevelCount(mLevelId);
    ReportLevelInfo(ExitLevelReason::eHomeQuit);
    // Saved at once, since the app may not come back from the background.
    ZRKGameTimeModel::Inst().saveGameTime();
    mIsGameFocus = false;
}

void ZRKUILevel::OnGetFocusEvent() { mIsGameFocus = true; }

::ReportLevelInfo ZRKUILevel::ReportLevelInfo(ExitLevelReason exitReason) {
    auto& model = ZRKLevelModel::Inst();
    ::ReportLevelInfo info;
    info.Level = ZRKLevelManager::GetLevelNum(mLevelId);
    info.Chapter = ZRKLevelManager::GetLevelChapter(mLevelId);
    // Two digits each for chapter and level: chapter 1, level 12 becomes "0112".
    info.StringLevelName = fmt::format("{0:02}{1:02}", info.Chapter, info.Level);
    // A daily quest is reported under a chapter number of its own and without a level name,
    // whatever level it borrows.
    if (Daily().IsStartingDailyQuest()) {
        info.Chapter = DAILY_REPORT_CHAPTER;
        info.StringLevelName.clear();
    }
    info.Diamond = ZRKPlayerData::Inst().mDiamond;
    info.Duration = ZRKLevelManager::Inst().getPlayTime();
    info.ExtraNum = static_cast<int>(mInterferencePieceList.size());
    info.Hint = mUseHintCount;
    info.HomeQuit = model.ReadHomeQuitLevelCount(mLevelId);
    info.PieceNum = static_cast<int>(mNormalPieceList.size());
    info.Quit = model.ReadQuitLevelCount(mLevelId);
    info.Result = static_cast<int>(exitReason);
    info.Star = model.ReadTotalFlower();
    // Holds every drop on the map and every return to the tray, correct moves included.
    info.WrongNum = mOperateCount;
    info.Vip = ZRKRechargeModel::Inst().isVipPlayer() ? 1 : 0;
    // A player outside one of these tests has no data for it, and the field keeps its default.
    if (const auto* cohort = ZRKAdsModel::Inst().GetAdsDuration()) info.AdsDuration = cohort->Id;
    if (const auto* ani = model.GetLevelAniABTestData()) info.LevelAniTest = ani->Id;
    if (const auto* scale = model.GetMapScaleTestData()) info.MapScaleTest = scale->Id;
    mLastReport = info;
    ZRKReporter::Inst().ReportLevel(info);
    return info;
}

// ---------------------------------------------------------------- completion

void ZRKUILevel::OnLevelFinish() {
    auto& model = ZRKLevelModel::Inst();
    // First of all, so no piece can be picked up while the show is running.
    EnableFinishedPieceCollider(false);
    const auto* aniTest = model.GetLevelAniABTestData();
    if (!aniTest || aniTest->Id != NO_FINISH_SOUND_TEST_ID) PlaySound("FinishLevel");
    ZRKAudioManager::Inst().PlayBGM("BGM_Win");
    // Taken before RecordFinish, which ends the guide; asking afterwards could give another
    // answer.
    const bool isFirstLevelGuide = Guide().IsFirstLevelGuide();
    ZRKLevelManager::Inst().EndLevel();
    // The result is stored before the show starts, so leaving during the animations loses nothing.
    RecordFinish(isFirstLevelGuide);
    // The handle is kept because the show clock checks whether this task is still running.
    mFinishCo = StartTask(CoLevelFinish(isFirstLevelGuide));
}

void ZRKUILevel::RecordFinish(bool isFirstLevelGuide) {
    auto& model = ZRKLevelModel::Inst();
    auto& store = ZRKDefSyncData::shared();
    // The counters of one finish are written between begin and commit, as one group; an early
    // return in between would skip the commit.
    store.begin();
    model.IncPlayerLevelCountToday();
    if (isFirstLevelGuide) {
        Guide().FinishGuide();
    } else {
        // A daily quest gives no level progress, flower or pass report, but its crops and play
        // time still count.
        if (!Daily().IsStartingDailyQuest()) {
            // Goes before the report, so the flower total sent already includes the one just
            // earned.
            model.IncFinishLevel(mLevelId);
            ZRKAdsModel::Inst().IncAdsRuleTotalTimesToday();
            ReportLevelInfo(ExitLevelReason::ePass);
        }
        TryIncCollectCropCount();
        ZRKQuestManager::Inst().LevelEnd(mLevelId);
        HideAllHint();
    }
    AddPlayTimeSinceInstall();
    store.commit();
}

void ZRKUILevel::AddPlayTimeSinceInstall() {
    if (StatsData::shared().InstallDays() > EARLY_DAYS) return;
    auto& model = ZRKLevelModel::Inst();
    // Adds this level's time to the stored sum; once the first days are over the method returns
    // above and the sum stays as it is.
    const int seconds = model.ReadPlayTimeSinceInstallDay3() + ZRKLevelManager::Inst().getPlayTime();
    model.SavePlayTimeSinceInstallDay3(seconds);
    // Each milestone reached is tried at every finish: at 1300 seconds both "T3_10" and "T3_20"
    // are passed on, so sending them only once rests with the callee.
    for (const auto& [threshold, eventName] : EARLY_PLAY_EVENTS)
        if (seconds >= threshold) ZRKSdkHelper::Inst().TrySendFBStandardEvent(eventName);
}

void ZRKUILevel::TryIncCollectCropCount() {
    // Uses the state remembered on opening, since IncFinishLevel has just made the store say
    // "finished". Only round 3 of a first finish counts, and a piece adds one per hexagon: four
    // hexagons add 4.
    if (mIsLeaveAlreadyFinished || mRound != 3) return;
    for (int id : mFinishPiece)
        ZRKLevelModel::Inst().IncCollectCropCount(mPieceCropDic.at(id),
                                                  static_cast<int>(mPieceInfoDic.at(id)->HexaList.size()));
    ZRKEvent::CollectCropChange()();
}

void ZRKUILevel::EnableFinishedPieceCollider(bool isEnable) {
    // Every piece, the ones left in the tray too: nothing is dragged once the board is solved.
    for (auto& [id, collider] : mPieceColliderDic) collider->SetEnabled(isEnable);
}

platform::Task ZRKUILevel::CoLevelFinish(bool isFirstLevelGuide) {
    // The buttons stay locked until the show is over; each path below unlocks them before it moves
    // on.
    EnableLevelBtns(false);
    SetPlacedLights(true);
    co_await mShowClock->Wait(0.2f);
    SetPlacedLights(false);
    if (isFirstLevelGuide) {
        // The tutorial's own short show: its crops grow once, ring by ring, before the next level.
        co_await CoGrowRings(false);
    } else {
        std::shared_ptr<platform::TrackEntry> weather;
        // Round 1 is followed by a cloud and round 2 by the sun, unless the start index is already
        // past that step. Round 3 has no weather, and the pointer stays null.
        if (mRound == 1 && mStartIdx <= 1)
            weather = mLevelAnimation->CloudAnimation("animation", false);
        else if (mRound == 2 && mStartIdx <= 2)
            weather = mLevelAnimation->SunAnimation("animation", false);
        if (weather) co_await weather->Completed();

        // Pieces still springing from their drop settle first, for one second at most.
        float deadline = platform::Engine::Get().GetClock().Time() + 1.f;
        // The deadline is shared by the pieces together, so a single slow one can use up the whole
        // second. After it, the scale is set directly.
        for (int id : mFinishPiece) {
            platform::Node* move = mPieceInfoDic.at(id)->MovedTarns;
            while (!(move->localScale == platform::Vec3{1, 1, 1}) &&
                   platform::Engine::Get().GetClock().Time() < deadline)
                co_await platform::NextFrame();
            move->localScale = {1, 1, 1};
        }
        // Only the last growth step ends in a harvest; earlier rounds leave the crops standing.
        co_await CoGrowRings(mRound == 3 || mStartIdx == 3);
        // The cases in which a flower was really earned: a first finish outside a daily quest.
        if (!mIsLeaveAlreadyFinished && !Daily().IsStartingDailyQuest()) co_await CoFlowerFly();
    }
    platform::Tween::MoveTo(mPieceLayout, {ScreenWidth(), mLayoutOrgPos.y, 0}, SHOW_IN_TIME);
    // Slightly longer than the slide, so the tray is out of sight before another screen opens.
    co_await mShowClock->Wait(0.6f);

    if (isFirstLevelGuide) {
        SetGuideTip(false);
        EnableLevelBtns(true);
        // NextLevel stops the tasks of this screen, this one among them, so nothing may be left to
        // do after it.
        NextLevel(LevelAfterGuide());
        co_return;
    }
    const LevelData* level = ZRKLevelModel::Inst().GetLevelData(mLevelId);
    // Taken from the state on opening; the store already counts this finish.
    const bool firstFinish = !mIsLeaveAlreadyFinished;
    const bool rewardLevel = level && level->IsRewardLevel && firstFinish;
    EnableLevelBtns(true);
    if (ZRKUIManager::Inst().IsOpen("Quest")) {
        // The player went to the quest screen from its banner: pay now and stay there.
        if (const DailyQuestData* daily = Daily().GetDailyQuestData()) {
            // With the quest screen in front no reward screen is opened, so the diamonds are
            // credited directly before the quest is ended.
            ZRKPlayerData::Inst().IncDiamond(daily->Reward);
            Daily().EndDaily();
            co_return;
        }
        if (rewardLevel) ZRKPlayerData::Inst().IncDiamond(level->RewardDiamond);
        // Leaves the level with the quest manager, since this screen closes without opening the
        // level selection itself.
        ZRKQuestManager::Inst().mNeedGotoSelectLevel = mLevelId;
        Close();
    } else if (Daily().IsStartingDailyQuest()) {
        OpenScreen("LevelReward", {static_cast<int>(UIRewardType::eQuest), mLevelId, false});
    } else if (rewardLevel) {
        OpenScreen("LevelReward", {static_cast<int>(UIRewardType::eLevel), mLevelId, true});
    } else {
        // A first finish that completes its chapter gets the celebration, others the settlement;
        // both take the same arguments.
        OpenScreen(ZRKUIChapterDone::ResultScreen(mLevelId, firstFinish), {mLevelId, firstFinish});
    }
}

platform::Task ZRKUILevel::CoFlowerFly() {
    platform::Node* count = ZRKGetChild("Flower/Icon");
    if (!count) co_return;
    // The flower this first finish earned rises from the field and lands on the count.
    platform::Node* flower = GetNode()->AddChild("FlyingFlower");
    auto* sprite = flower->AddComponent<platform::Sprite>();
    sprite->spriteName = "icon_flower";
    sprite->width = sprite->height = FLYING_FLOWER_SIZE;
    sprite->depth = FLYING_FLOWER_DEPTH;
    platform::Vec3 from = mMapRoot->WorldPosition();
    flower->SetWorldPosition(from);
    flower->localScale = {0.3f, 0.3f, 1};
    platform::Tween::ScaleTo(flower, {1.2f, 1.2f, 1}, 0.25f, platform::Ease::OutBack);
    // Longer than the 0.25 second growth, so the flower has reached full size before it sets off.
    co_await mShowClock->Wait(0.35f);
    // The flight carries a copy; the flower itself has risen and goes.
    ZRKCommAnimation::CollectEffect(flower, from, count->WorldPosition(), FLOWER_FLY_TIME, FLOWER_FLY_CTRL);
    flower->Destroy();
    co_await mShowClock->Wait(FLOWER_FLY_TIME);
    // The store has held the new total since RecordFinish; the label is only updated now, as the
    // flower lands.
    ShowFlowerCount();
    count->localScale = {1.4f, 1.4f, 1};
    platform::Tween::ScaleTo(count, {1, 1, 1}, 0.3f, platform::Ease::OutBack);
    co_await mShowClock->Wait(0.3f);
}

void ZRKUILevel::ShowFlowerCount() {
    if (auto* label = ZRKGetChild<platform::Label>("Flower/Label"))
        label->text = std::to_string(ZRKLevelModel::Inst().ReadTotalFlower());
}

void ZRKUILevel::SetPlacedLights(bool on) {
    for (int id : mFinishPiece)
        if (platform::Node* move = mPieceInfoDic.at(id)->MovedTarns)
            for (size_t i = 0; i < move->ChildCount(); ++i) SetChildActive(move->Child(i), "Light", on);
}

platform::Task ZRKUILevel::CoGrowRings(bool harvest) {
    mCyclesTransList.clear();
    mCyclesAniList.clear();
    // The rings are matched afresh for each show, as the pieces may lie differently than last
    // time.
    MatchCycleTrans(mBoard.Rings());
    int growth = std::max(mStartIdx, mRound);
    // From 4 on there is no growth left to play, so neither an animation nor a harvest follows.
    if (growth >= 4) co_return;
    co_await mLevelAnimation->CoCropAnimation(mCyclesAniList, growth, false);
    // The grown field stays in view a moment before anything covers or harvests it.
    co_await mShowClock->Wait(RIPE_BEAT_TIME);
    if (harvest) co_await mLevelAnimation->HarvestAnimation(mCyclesTransList, mCyclesAniList);
}

void ZRKUILevel::MatchCycleTrans(const std::vector<std::vector<platform::Vec3>>& cycleMapPosList) {
    std::vector<platform::Node*> holders;
    std::vector<platform::Vec3> holderPos;
    for (platform::Animator* ani : mCropAniList) {
        // Two levels up from the figure is the crop holder directly below the hexagon, so its
        // parent is the hexagon itself; Reset relies on this when it undoes a harvest.
        platform::Node* holder = ani->GetNode()->Parent()->Parent();
        holders.push_back(holder);
        // Brought into the board's space, the one the ring positions are given in, so tray and map
        // pieces can be compared alike.
        platform::Vec2 p = mMapRoot->WorldToLocal(holder->WorldPosition().XY());
        holderPos.push_back({p.x, p.y, 0});
    }
    for (const auto& ring : cycleMapPosList) {
        auto& transRing = mCyclesTransList.emplace_back();
        auto& aniRing = mCyclesAniList.emplace_back();
        for (platform::Vec3 pos : ring) {
            platform::Node* found = nullptr;
            platform::Animator* foundAni = nullptr;
            for (size_t i = 0; i < holders.size() && !found; ++i) {
                // Hexagons swallowed by a black hole or lying under another piece are inactive and
                // passed over, so a fill-twice cell yields its visible one.
                if (!holders[i]->Parent()->ActiveSelf() || !HexGeometry::SameCell(holderPos[i], pos)) continue;
                found = holders[i];
                foundAni = mCropAniList[i];
            }
            if (!found) ZRKTools::LogError("Error shenmegui..");
            // Null is stored too: both results keep the shape of the input, and the same index
            // means the same cell in each. Users of the lists must test for it.
            transRing.push_back(found);
            aniRing.push_back(foundAni);
        }
    }
}

// ---------------------------------------------------------------- sound and screen size

void ZRKUILevel::PlaySound(const std::string& name) const { ZRKAudioManager::Inst().PlaySound(name); }

// The distance by which the tray is moved to lie just out of view on either side.
float ZRKUILevel::ScreenWidth() const { return platform::Engine::Get().ScreenSize().x; }
