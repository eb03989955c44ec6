/*
 * Shows the state of one board cell on its scene node. The board owns the cell's type and cover
 * count; this component changes the count through it and then reads it back to choose hexagon
 * visibility and animation. Setup must come before any call that asks the board. One restartable
 * task plays the cover animation, so a later change replaces an unfinished one.
 */
#include "puzzle/ZRKMapHexa.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/ui/Sprite.h"
#include "puzzle/Board.h"

namespace {
constexpr platform::Color SELECT_COLOR{0.5f, 0.5f, 0.5f, 1.f};
}

void ZRKMapHexa::Awake() {
    if (platform::Node* icon = GetNode()->Find("Icon")) mIconSprite = icon->GetComponent<platform::Sprite>();
}

void ZRKMapHexa::Setup(Board& board, int mapHexaId) {
    mBoard = &board;
    mMapHexaId = mapHexaId;
}

// Cells are read through at(), so an id outside the board throws instead of reading stray memory.
HexagonType ZRKMapHexa::Type() const { return mBoard->Cells().at(static_cast<size_t>(mMapHexaId)).type; }

int ZRKMapHexa::CoverCount() const { return mBoard->Cells().at(static_cast<size_t>(mMapHexaId)).coverCount; }

void ZRKMapHexa::Select() {
    if (mIsSelect) return;
    mIsSelect = true;
    if (mIconSprite) mIconSprite->color = SELECT_COLOR;
}

void ZRKMapHexa::UnSelect() {
    if (!mIsSelect) return;
    mIsSelect = false;
    if (mIconSprite) mIconSprite->color = platform::Color{};
}

void ZRKMapHexa::Cover(platform::Node* coverObj) {
    // The board is told first, because the checks below need a count that includes this piece.
    mBoard->Cover(mMapHexaId);
    if (Type() == HexagonType::eFill2) {
        // Only the upper of two pieces shows on a fill-twice cell.
        if (!mFill2ObjList.empty()) mFill2ObjList.front()->SetActive(false);
        if (coverObj) {
            mFill2ObjList.push_back(coverObj);
            // The first piece makes the count 1 and is hidden; the second makes it 2 and is shown.
            coverObj->SetActive(CoverCount() == 2);
        }
    }
    if (Board::IsObstacle(Type())) RestartCoverAni();
}

void ZRKMapHexa::UnCover() {
    mBoard->UnCover(mMapHexaId);
    // Only a fill-twice cell reacts to losing a piece; a black hole plays nothing.
    if (Type() == HexagonType::eFill2) RestartCoverAni();
}

void ZRKMapHexa::Lift(platform::Node* hexa) {
    hexa->SetActive(true);
    if (Type() != HexagonType::eFill2) return;
    std::erase(mFill2ObjList, hexa);
    for (platform::Node* other : mFill2ObjList) other->SetActive(false);
}

void ZRKMapHexa::Reset() {
    mBoard->ClearCover(mMapHexaId);
    mIsSelect = false;
    mFill2ObjList.clear();
    if (mIconSprite) mIconSprite->color = platform::Color{};
    // A cover animation still waiting would otherwise start its follow-up clip over the idle one
    // set below.
    mCoverCo.Stop();
    if (platform::Animator* ani = ObstacleAni()) {
        if (Type() == HexagonType::eBlackHole)
            ani->SetAnimation(0, "XWST_dj", true);
        else if (Type() == HexagonType::eFill2)
            ani->SetAnimation(0, "SLYS_sl3", false);
    }
}

void ZRKMapHexa::ShowFilled() {
    if (platform::Animator* ani = ObstacleAni(); ani && Type() == HexagonType::eFill2)
        ani->SetAnimation(0, "SLYS_sl2", false);
}

platform::Animator* ZRKMapHexa::ObstacleAni() const {
    platform::Node* n = GetNode()->Find("Obstacle/ObsAni");
    return n ? n->GetComponent<platform::Animator>() : nullptr;
}

void ZRKMapHexa::RestartCoverAni() {
    // Ends the previous run, whose pending second clip would overwrite the new state.
    mCoverCo.Stop();
    mCoverCo = StartTask(CoPlayObstacleCoverAni());
}

platform::Task ZRKMapHexa::CoPlayObstacleCoverAni() {
    platform::Animator* ani = ObstacleAni();
    if (!ani) co_return;
    const int count = CoverCount();
    if (Type() == HexagonType::eBlackHole) {
        auto entry = ani->SetAnimation(0, "XWST_xc", false);
        // The swallowing clip must finish before the looping idle replaces it on the same track.
        co_await entry->Completed();
        ani->SetAnimation(0, "XWST_dj", true);
    } else if (count == 0) {
        ani->SetAnimation(0, "SLYS_sl3", false);
    } else if (count == 1) {
        auto entry = ani->SetAnimation(0, "SLYS_sl1", false);
        co_await entry->Completed();
        ani->SetAnimation(0, "SLYS_sl4", false);
    } else {
        ani->SetAnimation(0, "SLYS_sl2", false);
    }
}
