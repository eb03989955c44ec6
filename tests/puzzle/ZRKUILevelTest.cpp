/*
 * Drives the level screen by dragging pieces over small hand-made levels, and checks the board,
 * the saved progress, the events and the screens that follow. Levels() describes the documents
 * that SetUp writes; the tests open one with OpenLevel, move pieces with DragPieceTo or Drag, and
 * read the outcome from the View, the pieces and ZRKLevelModel. mMoves and mFirstFinish gather
 * what is announced on the way. The last test lays down documents with broken contents instead,
 * and follows the fallback and the closing message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/ZRKEvent.h"
#include "platform/Engine.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "puzzle/Autoplay.h"
#include "puzzle/HexGeometry.h"
#include "puzzle/ZRKDragDropItem.h"
#include "puzzle/ZRKLevelModel.h"
#include "puzzle/ZRKMapHexa.h"
#include "puzzle/ZRKUILevel.h"
#include "storage/ZRKDes.h"
#include "storage/ZRKPlayerData.h"
#include "tests/puzzle/LevelPlayFixture.h"
#include "ui/ZRKUIManager.h"

namespace {

using platform::Vec2;
using platform::Vec3;
using HT = HexagonType;

// 1_1: a flower of seven cells and a fixed cell, three pieces (a column of three, two pairs).
// 1_2: the same with an interference pair. 1_3: the centre fill-twice, a fourth piece of one
// hexagon. 1_4: the cell above the centre a black hole.
std::vector<TestLevel> Levels() {
    // Cells are numbered in the order they are added: 0 is the centre, 0 to 6 make up the flower,
    // and the fixed cell pushed next becomes 7. The pieces are lists of these numbers, and a
    // piece's place in the list is its id.
    TestLevel flower{"1_1", 7, 7, TestLevel::Flower(1), {{0, 1, 2}, {3, 4}, {5, 6}}, {}, {}};
    flower.cells.push_back({4, 2, HT::eFixed});
    TestLevel extra = flower;
    extra.id = "1_2";
    // Given in grid coordinates rather than cell numbers, as this pair has no place in the
    // solution. It comes after the three normal pieces and so gets id 3.
    extra.interference = {{{2, 3}, {2, 4}}};
    TestLevel fill2 = flower;
    fill2.id = "1_3";
    // Covers cell 0 alone, which the column {0, 1, 2} covers too; together they give the two
    // covers that the fill-twice cell asks for.
    fill2.pieces.push_back({0});
    fill2.obstacles = {{0, HT::eFill2}};
    TestLevel hole = flower;
    hole.id = "1_4";
    // Cell 1 belongs to the column, so solving this level always lays a hexagon on the hole.
    hole.obstacles = {{1, HT::eBlackHole}};
    return {flower, extra, fill2, hole};
}

class ZRKUILevelTest : public LevelPlayFixture {
protected:
    void SetUp() override {
        LevelPlayFixture::SetUp();
        WriteLevels(Levels());
        ZRKEvent::PieceMove().Add(this, [this](int id) { mMoves.push_back(id); });
        ZRKEvent::FirstFinishLevel().Add(this, [this](const std::string& id) { mFirstFinish.push_back(id); });
    }
    ZRKUILevel::View Level() const { return mLevel->GetView(); }
    ZRKDragDropItem* Piece(int id) const { return mLevel->GetDragItem(id); }
    const ZRKPieceInfo& Info(int id) const { return *Level().pieces.at(id); }
    // The View is a temporary here, so this reference stays valid only as long as View::board
    // refers to the screen's own board and not to a copy.
    const Board::Cell& Cell(int i) const { return Level().board.Cells()[static_cast<size_t>(i)]; }
    // Drags the pieces home in the order given. The order shows in mMoves, and it decides which
    // hexagon lies on top where two pieces share a cell, as in 1_3.
    void Solve(std::initializer_list<int> ids) {
        for (int id : ids) DragPieceTo(id, Info(id).HintPos);
    }
    // Asks for three things at once: the piece is back under its original parent, is not marked as
    // attached, and lies at that parent's position. A piece still on its way back fails the last
    // one.
    bool InTray(int id) const {
        platform::Node* move = Piece(id)->GetNode();
        return move->Parent() == Piece(id)->mOriginParent && !Piece(id)->mIsAttach2Map &&
               HexGeometry::SameCell(move->WorldPosition(), move->Parent()->WorldPosition());
    }
    std::vector<int> mMoves;
    std::vector<std::string> mFirstFinish;
};

TEST_F(ZRKUILevelTest, ALevelSolvedByPointerAloneRecordsItsProgressAndOpensTheSettlement) {
    ASSERT_TRUE(OpenLevel("1_1"));
    EXPECT_EQ(Level().board.Needed(), 7);  // the fixed cell needs nothing
    EXPECT_EQ(Level().board.Cells().size(), 8u);
    EXPECT_EQ(Level().normalPieces.size(), 3u);

    Solve({0, 1, 2});
    EXPECT_TRUE(mLevel->IsFinish());
    for (int id : {0, 1, 2}) {
        EXPECT_TRUE(Piece(id)->mIsAttach2Map) << id;
        EXPECT_TRUE(HexGeometry::SameCell(Piece(id)->GetNode()->localPosition, Info(id).HintPos)) << id;
    }
    EXPECT_EQ(Level().operateCount, 3);
    EXPECT_EQ(mMoves, (std::vector<int>{0, 1, 2}));

    auto& model = ZRKLevelModel::Inst();
    EXPECT_EQ(model.ReadFinishLevel(1), 1);
    EXPECT_EQ(model.ReadTotalFlower(), 1);
    EXPECT_EQ(model.ReadPlayLevelCountToday(), 1);
    EXPECT_EQ(mFirstFinish, std::vector<std::string>{"1_1"});
    EXPECT_EQ(Level().lastReport.Result, static_cast<int>(ExitLevelReason::ePass));
    // No piece was misplaced in this solve, yet WrongNum is 3, the same as operateCount; do not
    // read it as a number of mistakes.
    EXPECT_EQ(Level().lastReport.WrongNum, 3);
    // Chapter and level are padded to two digits each, so 1_1 becomes 0101.
    EXPECT_EQ(Level().lastReport.StringLevelName, "0101");

    // Nothing can be picked up during the show; the earned flower lands on the count before
    // the settlement follows.
    EXPECT_FALSE(Level().colliders.at(0)->Enabled());
    auto* flowers = mLevel->GetNode()->Find("Flower/Label")->GetComponent<platform::Label>();
    EXPECT_EQ(flowers->text, "0");
    EXPECT_TRUE(RunUntil([] { return ZRKUIManager::Inst().IsOpen("Settlement"); }, 15.f));
    EXPECT_EQ(flowers->text, "1");
}

TEST_F(ZRKUILevelTest, APieceDroppedOffTheBoardGoesBackAndOnlyATakenBackPieceCountsAMove) {
    ASSERT_TRUE(OpenLevel("1_1"));
    // The target lies away from the cells. The piece was never attached, so its return is neither
    // counted nor announced.
    Drag(PieceGrip(1), {-330, 420});
    EXPECT_TRUE(InTray(1));
    EXPECT_EQ(Level().operateCount, 0);
    EXPECT_TRUE(mMoves.empty());

    DragPieceTo(1, Info(1).HintPos);
    EXPECT_EQ(Level().board.Covered(), 2);
    Drag(PieceGrip(1), {-330, 420});
    EXPECT_TRUE(InTray(1));
    EXPECT_EQ(Level().board.Covered(), 0);
    // Placing the piece is one move and taking it off the board is another, hence 2 here and {1,
    // 1} in mMoves.
    EXPECT_EQ(Level().operateCount, 2);
    EXPECT_EQ(mMoves, (std::vector<int>{1, 1}));
    // Taken back, it still counts as placed once.
    EXPECT_EQ(Level().finishedPieces, std::vector<int>{1});
}

TEST_F(ZRKUILevelTest, APieceOverAFixedCellDoesNotFit) {
    ASSERT_TRUE(OpenLevel("1_1"));
    // One row down, the lower pair would cover the fixed cell.
    Vec3 below = Info(2).HintPos - Vec3{0, HexGeometry::ROW_PITCH, 0};
    DragPieceTo(2, below);
    EXPECT_TRUE(InTray(2));
    // One hexagon over the fixed cell is enough to refuse the whole piece; no part of it may be
    // left counted on the board.
    EXPECT_EQ(Cell(7).coverCount, 0);
    EXPECT_EQ(Cell(5).coverCount, 0);
}

TEST_F(ZRKUILevelTest, AFillTwiceCellNeedsTwoPiecesAndShowsOnlyTheUpper) {
    ASSERT_TRUE(OpenLevel("1_3"));
    ASSERT_EQ(Cell(0).type, HT::eFill2);
    // Six plain cells with one cover each and the centre with two: 6 + 2 = 8.
    EXPECT_EQ(Level().board.Needed(), 8);  // the fill-twice cell needs two covers

    DragPieceTo(3, Info(3).HintPos);  // the single hexagon
    EXPECT_EQ(Cell(0).coverCount, 1);
    // coverCount tells how many hexagons lie on the cell, IsCovered whether they are enough; one
    // of two is not.
    EXPECT_FALSE(Level().board.IsCovered(0));
    EXPECT_TRUE(Piece(3)->mIsAttach2Map);
    // Fetched before the column arrives, because this is the hexagon that must vanish beneath it.
    platform::Node* lower = Piece(3)->GetNode()->Child(0);

    DragPieceTo(0, Info(0).HintPos);  // the column over it
    EXPECT_EQ(Cell(0).coverCount, 2);
    EXPECT_TRUE(Level().board.IsCovered(0));
    EXPECT_FALSE(lower->ActiveSelf());
    const auto& stack = Level().cells[0]->Fill2Objects();
    // Index 1 is the column's hexagon, laid second and therefore the one left showing.
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_TRUE(stack[1]->ActiveSelf());

    Solve({1, 2});
    EXPECT_TRUE(mLevel->IsFinish());
}

TEST_F(ZRKUILevelTest, ABlackHoleSwallowsTheHexagonOnItAndNeverCounts) {
    ASSERT_TRUE(OpenLevel("1_4"));
    // The hole is left out of the count: 7 - 1 = 6. Otherwise the level could not be finished,
    // since cell 1 never becomes covered even with a hexagon lying on it.
    EXPECT_EQ(Level().board.Needed(), 6);
    DragPieceTo(0, Info(0).HintPos);
    ASSERT_TRUE(Piece(0)->mIsAttach2Map);
    EXPECT_EQ(Cell(1).coverCount, 1);
    EXPECT_FALSE(Level().board.IsCovered(1));
    int hidden = 0;
    for (size_t i = 0; i < Piece(0)->GetNode()->ChildCount(); ++i)
        hidden += !Piece(0)->GetNode()->Child(i)->ActiveSelf();
    // Just the hexagon over the hole disappears; the rest of the column stays visible.
    EXPECT_EQ(hidden, 1);
    Solve({1, 2});
    EXPECT_TRUE(mLevel->IsFinish());
}

TEST_F(ZRKUILevelTest, ATapOnAPlacedPieceLeavesItWhereItIs) {
    ASSERT_TRUE(OpenLevel("1_1"));
    DragPieceTo(1, Info(1).HintPos);
    // A press and release on the same spot must not pass for taking the piece off: the coverage
    // stays at 2 and the move count at 1, from the drag before.
    Tap(PieceGrip(1));
    EXPECT_TRUE(Piece(1)->mIsAttach2Map);
    EXPECT_TRUE(HexGeometry::SameCell(Piece(1)->GetNode()->localPosition, Info(1).HintPos));
    EXPECT_EQ(Level().board.Covered(), 2);
    EXPECT_EQ(Level().operateCount, 1);
    Solve({0, 2});
    EXPECT_TRUE(mLevel->IsFinish());
}

TEST_F(ZRKUILevelTest, WhileOnePieceIsHeldNoOtherCanBeTouched) {
    ASSERT_TRUE(OpenLevel("1_1"));
    auto& input = platform::Engine::Get().Input();
    // The press is queued by hand instead of through Drag, so that the state can be looked at
    // while the pointer is still down.
    input.Queue({platform::PointerEvent::Type::Press, PieceGrip(0)});
    Frames(1);
    EXPECT_FALSE(Level().colliders.at(1)->Enabled());
    // Asks the picker as well, since that is how a pointer event would find its target.
    EXPECT_NE(input.Pick(platform::Engine::Get().Scene(), PieceGrip(1)), Piece(1)->GetNode());
    input.Queue({platform::PointerEvent::Type::Release, PieceGrip(0)});
    // Leaves the released piece time to return to its tray before the colliders and the position
    // are checked.
    Seconds(0.3f);
    EXPECT_TRUE(Level().colliders.at(1)->Enabled());
    EXPECT_TRUE(InTray(0));
}

TEST_F(ZRKUILevelTest, HintsChargeOnlyWhenAGhostIsShown) {
    ASSERT_TRUE(OpenLevel("1_1"));
    int uses = 0;
    ZRKEvent::UseHint().Add(this, [&] { ++uses; });
    int price = ZRKLevelModel::Inst().GetHintDiamond();
    int before = ZRKPlayerData::Inst().mDiamond;
    // The uncovered normal cell with the highest index belongs to the last pair.
    EXPECT_EQ(mLevel->FindHint(), 2);
    mLevel->OnHintBtnClick();
    EXPECT_EQ(ZRKPlayerData::Inst().mDiamond, before - price);
    EXPECT_TRUE(Level().hints.at(2)->ActiveSelf());
    EXPECT_EQ(Level().useHintCount, 1);
    EXPECT_EQ(uses, 1);

    // Short of diamonds: the shop is asked for, nothing is charged or counted.
    ZRKPlayerData::Inst().mDiamond = price - 1;
    mLevel->OnHintBtnClick();
    EXPECT_EQ(ZRKPlayerData::Inst().mDiamond, price - 1);
    EXPECT_EQ(Level().useHintCount, 1);
    EXPECT_TRUE(RunUntil([] { return IsOpen("Recharge"); }, 2.f));  // the shop offers diamonds

    // Every ghost shown: nothing more to sell.
    ZRKPlayerData::Inst().mDiamond = 100;
    // Of three ghosts one is already shown, so two more clicks bring the count to 3 and cost 2 *
    // price. The third click finds no ghost left and must cost nothing.
    mLevel->OnHintBtnClick();
    mLevel->OnHintBtnClick();
    EXPECT_EQ(Level().useHintCount, 3);
    mLevel->OnHintBtnClick();
    EXPECT_EQ(Level().useHintCount, 3);
    EXPECT_EQ(ZRKPlayerData::Inst().mDiamond, 100 - 2 * price);
}

TEST_F(ZRKUILevelTest, AFinishedLevelOpensSolvedAndAgainSendsThePiecesBack) {
    // Records chapter 1 as finished up to level 1, so that 1_1 opens as a replay.
    ZRKLevelModel::Inst().SaveFinishLevel(1, 1);
    ASSERT_TRUE(OpenLevel("1_1"));
    EXPECT_TRUE(Level().isNeedReset);
    for (int id : {0, 1, 2}) {
        EXPECT_EQ(Piece(id)->GetNode()->Parent(), Level().mapRoot) << id;
        EXPECT_FALSE(Piece(id)->Enabled()) << id;
    }
    int diamonds = ZRKPlayerData::Inst().mDiamond;
    // With every piece already home there is no ghost to sell, so the click must be free.
    mLevel->OnHintBtnClick();
    EXPECT_EQ(ZRKPlayerData::Inst().mDiamond, diamonds);

    // The pieces need time to travel back, hence the wait before the tray check. They must also be
    // enabled again, or the replay below could not be dragged.
    mLevel->Reset();
    Seconds(1.f);
    for (int id : {0, 1, 2}) {
        EXPECT_TRUE(InTray(id)) << id;
        EXPECT_TRUE(Piece(id)->Enabled()) << id;
    }
    EXPECT_TRUE(Level().finishedPieces.empty());
    EXPECT_FALSE(Level().isNeedReset);
    Solve({0, 1, 2});
    EXPECT_TRUE(mLevel->IsFinish());
    EXPECT_TRUE(mFirstFinish.empty());  // a replay
}

TEST_F(ZRKUILevelTest, ASolvedFillTwiceCellShowsItsUpperPieceUnderTheSolvedBadgeUntilAgain) {
    ZRKLevelModel::Inst().SaveFinishLevel(1, 3);
    ASSERT_TRUE(OpenLevel("1_3"));
    platform::Node* badge = mLevel->GetNode()->Find("SolvedBadge");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->ActiveSelf());
    // The column and the single hexagon both lie on the fill-twice cell: one of them shows.
    Vec3 cell = Level().cells[0]->GetNode()->WorldPosition();
    // Counts the hexagons of pieces 0 and 3 that lie on the fill-twice cell, either all of them or
    // just the visible ones. World positions are compared because each hexagon's local position is
    // relative to its own piece.
    auto onCell = [&](bool visibleOnly) {
        int n = 0;
        for (int id : {0, 3})
            for (size_t i = 0; i < Piece(id)->GetNode()->ChildCount(); ++i) {
                platform::Node* hexa = Piece(id)->GetNode()->Child(i);
                n += HexGeometry::SameCell(hexa->WorldPosition(), cell) && (!visibleOnly || hexa->ActiveSelf());
            }
        return n;
    };
    EXPECT_EQ(onCell(false), 2);
    EXPECT_EQ(onCell(true), 1);

    mLevel->Reset();
    Seconds(1.f);
    EXPECT_FALSE(badge->ActiveSelf());
    for (int id : {0, 3}) EXPECT_TRUE(InTray(id)) << id;
    // Both covers must be gone; a leftover one would let the replay fill this cell with a single
    // piece.
    EXPECT_EQ(Cell(0).coverCount, 0);
}

TEST_F(ZRKUILevelTest, EachChapterHasItsOwnFieldAndTheCommonMeadowStandsInForOneWithout) {
    ASSERT_TRUE(OpenLevel("1_1"));
    auto* background = mLevel->GetNode()->Find("Background")->GetComponent<platform::Sprite>();
    EXPECT_EQ(background->spriteName, "bg_level_1");
    // Called directly, as Levels() has levels of chapter 1 only.
    mLevel->ShowChapterField(99);
    EXPECT_EQ(background->spriteName, "bg_level");
}

TEST_F(ZRKUILevelTest, AgainWithNothingPlacedDoesNothing) {
    ASSERT_TRUE(OpenLevel("1_1"));
    // Unchanged music is the sign used here that Reset did not start the level over.
    std::string music = platform::Engine::Get().GetAudio().CurrentMusic();
    mLevel->Reset();
    Frames(2);
    EXPECT_EQ(platform::Engine::Get().GetAudio().CurrentMusic(), music);
}

TEST_F(ZRKUILevelTest, AHexagonExactlyOneInnerRadiusAwayStillFits) {
    ASSERT_TRUE(OpenLevel("1_1"));
    ZRKDragDropItem* drag = Piece(2);
    platform::Node* move = drag->GetNode();
    // Under mapRoot with its transform reset, the piece has its localPosition in the same space as
    // HintPos, so OnCheck can be tried at exact offsets without a pointer.
    move->SetParent(Level().mapRoot, false);
    move->ResetTransform();
    // The limit itself still counts as a fit: an offset of exactly INNER_RADIUS matches, while
    // 40.71 is already too far. A strict comparison would fail the first pair.
    for (auto [dx, fits] : {std::pair{HexGeometry::INNER_RADIUS, true}, std::pair{40.71f, false}}) {
        move->localPosition = Info(2).HintPos + Vec3{dx, 0, 0};
        drag->OnCheck();
        EXPECT_EQ(drag->mIsMatch, fits) << dx;
    }
}

TEST_F(ZRKUILevelTest, AThirdRoundHarvestsOneCropPerHexagonTheFirstTimeOnly) {
    ZRKLevelModel::Inst().SaveFinishLevel(1, 2);  // levels are played in order
    ASSERT_TRUE(OpenLevel("1_3"));                // round 3
    int collected = 0;
    ZRKEvent::CollectCropChange().Add(this, [&] { ++collected; });
    // The single hexagon goes first, so the column ends up on top of it at the shared centre cell.
    Solve({3, 0, 1, 2});
    ASSERT_TRUE(mLevel->IsFinish());
    auto& model = ZRKLevelModel::Inst();
    EXPECT_EQ(model.ReadCollectCropCount(Crop::eStrawberry), 3);  // piece 0, three hexagons
    EXPECT_EQ(model.ReadCollectCropCount(Crop::eTomato), 2);
    EXPECT_EQ(model.ReadCollectCropCount(Crop::eBlueberry), 1);
    // The event comes once for the whole harvest, not once for each of the 3 + 2 + 2 + 1 = 8
    // hexagons.
    EXPECT_EQ(collected, 1);
    ASSERT_TRUE(RunUntil([] { return ZRKUIManager::Inst().IsOpen("Settlement"); }, 15.f));
    // The harvest flew every visible crop off its hexagon.
    ASSERT_FALSE(Level().cropRings.empty());
    // Fetched now because Reset empties cropRings, while the node lives on under its hexagon and
    // is followed through the replay below.
    platform::Node* flown = Level().cropRings[0][0];
    EXPECT_FALSE(flown->Parent()->Find("Bg")->ActiveSelf());
    // A landed crop is gone from the top bar, and "again" puts it back on its hexagon.
    EXPECT_FALSE(flown->ActiveSelf());
    // The basket counted every crop in before it left.
    int crops = 0;
    // A ring may hold null entries, which stand for no crop and are left out of the sum.
    for (const auto& ring : Level().cropRings)
        for (platform::Node* holder : ring) crops += holder != nullptr;
    auto* basketCount = mLevel->GetNode()->Find("Harvest/Count")->GetComponent<platform::Label>();
    EXPECT_EQ(basketCount->text, "+" + std::to_string(crops));

    ZRKUIManager::Inst().CloseUI("Settlement");
    mLevel->Reset();
    Seconds(1.f);
    EXPECT_TRUE(Level().cropRings.empty());
    // Back in the tray the ripe crop stands in for the growing one; on the board it is back.
    EXPECT_FALSE(flown->ActiveSelf());
    EXPECT_TRUE(flown->Parent()->Find("TrayCrop")->ActiveSelf());
    Solve({3, 0, 1, 2});
    ASSERT_TRUE(mLevel->IsFinish());
    EXPECT_TRUE(flown->ActiveSelf());
    EXPECT_FALSE(flown->Parent()->Find("TrayCrop")->ActiveSelf());
    // The second solve is a replay, so the crop count and the number of events stay at the first
    // harvest's figures.
    EXPECT_EQ(model.ReadCollectCropCount(Crop::eStrawberry), 3);
    EXPECT_EQ(collected, 1);
}

TEST_F(ZRKUILevelTest, QuittingAndLosingFocusCountOnlyForALevelNeverFinished) {
    ASSERT_TRUE(OpenLevel("1_1"));
    auto& model = ZRKLevelModel::Inst();
    // Losing focus is recorded as a home quit but does not end the level, so the exit event that
    // follows is still handled and goes into a counter of its own.
    ZRKEvent::LoseFocusEvent()();
    EXPECT_EQ(model.ReadHomeQuitLevelCount("1_1"), 1);
    EXPECT_EQ(Level().lastReport.Result, static_cast<int>(ExitLevelReason::eHomeQuit));
    ZRKEvent::ExitLevelEvent()();
    EXPECT_EQ(model.ReadQuitLevelCount("1_1"), 1);
    EXPECT_EQ(Level().lastReport.Quit, 1);
    EXPECT_FALSE(ZRKUIManager::Inst().IsOpen("Level"));

    // From here on the level counts as finished, so the same two events must leave both counters
    // at 1.
    model.SaveFinishLevel(1, 1);
    ASSERT_TRUE(OpenLevel("1_1"));
    ZRKEvent::LoseFocusEvent()();
    ZRKEvent::ExitLevelEvent()();
    EXPECT_EQ(model.ReadHomeQuitLevelCount("1_1"), 1);
    EXPECT_EQ(model.ReadQuitLevelCount("1_1"), 1);
}

TEST_F(ZRKUILevelTest, AutoplayDragsEveryNormalPieceHomeAndLeavesTheExtraOne) {
    ASSERT_TRUE(OpenLevel("1_2"));
    platform::Engine::Get().StartTask(Autoplay::CoAutoplay(0.5f));
    EXPECT_TRUE(RunUntil([] { return ZRKUIManager::Inst().IsOpen("Settlement"); }, 20.f));
    // Three normal pieces at one drag each; a fourth move would mean that the interference pair
    // had been touched.
    EXPECT_EQ(Level().operateCount, 3);
    EXPECT_FALSE(Piece(3)->mIsAttach2Map);  // the interference piece
}

}  // namespace

TEST_F(ZRKUILevelTest, ALevelWhoseDocumentDoesNotReadFallsBackToTheShippedOneOrClosesWithAMessage) {
    // Both parse; one holds a vector that is not one, the other a piece with no hint.
    const std::string badVector = R"({"RoundCfg":[{"PiecePos":"x,1"}],"HintPosCfg":[{"HintPos":"0,0,0"}]})";
    const std::string noHint = R"({"RoundCfg":[{"PiecePos":"0,0,0"}],"HintPosCfg":[{"HintPos":""}]})";
    // A first start clears the A/B folder, so the copy is laid once the game runs.
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(RunUntil([] { return ZRKUIManager::Inst().IsOpen("MainView"); }));
    std::filesystem::create_directories(mDataDir / "ABTest");
    // The copy in the A/B folder has to be encrypted, so that it fails on the vector inside it and
    // not already on decryption.
    const ZRKDes::Bytes cipher = ZRKDes::DesEncrypt(ZRKDes::Bytes(badVector.begin(), badVector.end()));
    std::ofstream(mDataDir / "ABTest/1_1.bytes", std::ios::binary)
        .write(reinterpret_cast<const char*>(cipher.data()), static_cast<std::streamsize>(cipher.size()));
    ASSERT_NE(OpenLevel("1_1"), nullptr);
    // The broken copy describes a single piece, so three pieces prove that the shipped 1_1 was
    // opened in its place.
    EXPECT_EQ(Level().pieces.size(), 3u);
    EXPECT_TRUE(mLog.Contains(platform::LogLevel::Warning, "A/B test document 1_1 cannot be read"));
    ZRKUIManager::Inst().CloseUI("Level");

    for (const std::string& shipped : {badVector, noHint}) {
        // This time the shipped document itself is broken and there is nothing to fall back on, so
        // the screen must close and show the message.
        WriteDocument("1_2", shipped);
        // Without this, the error logged for the first document would satisfy the check for the
        // second.
        mLog.Clear();
        ZRKUIManager::Inst().OpenUI("Level", {std::string("1_2")});
        ASSERT_TRUE(RunUntil([] { return ZRKUIManager::Inst().IsOpen("Message"); })) << shipped;
        EXPECT_FALSE(ZRKUIManager::Inst().IsOpen("Level"));
        EXPECT_EQ(LabelOf("Message", "Bg/Msg")->text, ZRKUILevel::LEVEL_BROKEN_MESSAGE);
        EXPECT_TRUE(mLog.Contains(platform::LogLevel::Error, "Level 1_2 cannot be opened"));
    }
}
