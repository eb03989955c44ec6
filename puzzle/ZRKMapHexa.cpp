#include "puzzle/ZRKMapHexa.h"

#include "platform/anim/Animator.h"
#include "platform/ui/Sprite.h"
#include "puzzle/ZRKUILevel.h"

namespace {
constexpr platform::Color SELECT_COLOR{0.5f, 0.5f, 0.5f, 1.f};
}

void ZRKMapHexa::Awake() {
    mCacheObj = GetNode();
    if (platform::Node* icon = GetNode()->Find("Icon")) mIconSprite = icon->GetComponent<platform::Sprite>();
}

bool ZRKMapHexa::IsCover() const {
    switch (mType) {
        case HexagonType::eNone:
        case HexagonType::eNormal:
            ZRKTools::Assert(mCoverCount == 0 || mCoverCount == 1);
            return mCoverCount == 1;
        case HexagonType::eFixed: return true;
        case HexagonType::eFill2:
            ZRKTools::Assert(mCoverCount >= 0 && mCoverCount <= 2);
            return mCoverCount == 2;
        case HexagonType::eBlackHole: return false;
    }
    ZRKTools::Assert(false);
    return false;
}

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
    ++mCoverCount;
    if (mType == HexagonType::eFill2) {
        ZRKTools::Assert(mCoverCount < 3);
        // Only the upper of two pieces shows on a fill-twice cell.
        if (!mFill2ObjList.empty()) mFill2ObjList.front()->SetActive(false);
        if (coverObj) {
            mFill2ObjList.push_back(coverObj);
            coverObj->SetActive(mCoverCount == 2);
        }
    }
    if (mType == HexagonType::eFill2 || mType == HexagonType::eBlackHole) RestartCoverAni();
    if (mType == HexagonType::eNormal || (mType == HexagonType::eFill2 && mCoverCount == 2))
        mLevel->AddCoverMapHexa(mMapHexaId);
    IsCover();  // asserts the count is in range
}

void ZRKMapHexa::UnCover() {
    --mCoverCount;
    if (mType == HexagonType::eFill2) RestartCoverAni();
    if (mType == HexagonType::eNormal || (mType == HexagonType::eFill2 && mCoverCount != 2))
        mLevel->RemoveCoverMapHexa(mMapHexaId);
    IsCover();
}

void ZRKMapHexa::Reset() {
    mCoverCount = 0;
    mIsSelect = false;
    mFill2ObjList.clear();
    if (mIconSprite) mIconSprite->color = platform::Color{};
    mCoverCo.Stop();
    if (platform::Animator* ani = ObstacleAni()) {
        if (mType == HexagonType::eBlackHole) ani->SetAnimation(0, "XWST_dj", true);
        else if (mType == HexagonType::eFill2) ani->SetAnimation(0, "SLYS_sl3", false);
    }
}

platform::Animator* ZRKMapHexa::ObstacleAni() const {
    platform::Node* n = GetNode()->Find("Obstacle/ObsAni");
    return n ? n->GetComponent<platform::Animator>() : nullptr;
}

void ZRKMapHexa::RestartCoverAni() {
    mCoverCo.Stop();
    mCoverCo = StartTask(CoPlayObstacleCoverAni());
}

platform::Task ZRKMapHexa::CoPlayObstacleCoverAni() {
    platform::Animator* ani = ObstacleAni();
    if (!ani) co_return;
    if (mType == HexagonType::eBlackHole) {
        auto entry = ani->SetAnimation(0, "XWST_xc", false);
        co_await entry->Completed();
        ani->SetAnimation(0, "XWST_dj", true);
    } else if (mCoverCount == 0) {
        ani->SetAnimation(0, "SLYS_sl3", false);
    } else if (mCoverCount == 1) {
        auto entry = ani->SetAnimation(0, "SLYS_sl1", false);
        co_await entry->Completed();
        ani->SetAnimation(0, "SLYS_sl4", false);
    } else {
        ani->SetAnimation(0, "SLYS_sl2", false);
    }
}
