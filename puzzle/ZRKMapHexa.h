#pragma once
#include <vector>

#include "platform/Task.h"
#include "puzzle/HexagonType.h"
#include "core/ZRKComponent.h"

namespace platform { class Sprite; class Animator; }
class ZRKUILevel;

// One board cell: its type, how many pieces lie on it, the drop-target highlight and the
// obstacle animation of fill-twice cells and black holes.
class ZRKMapHexa : public ZRKComponent {
public:
    void Awake() override;

    // Whether the cell counts as covered; a count outside the type's range fails the assert.
    bool IsCover() const;
    int CoverCount() const { return mCoverCount; }
    void Select();
    void UnSelect();
    // A piece now lies on the cell; coverObj is its hexagon, given for fill-twice cells only.
    void Cover(platform::Node* coverObj = nullptr);
    void UnCover();
    void Reset();

    platform::Sprite* mIconSprite = nullptr;
    HexagonType mType = HexagonType::eNormal;
    int mCoverCount = 0;
    bool mIsSelect = false;
    platform::Node* mCacheObj = nullptr;
    std::vector<platform::Node*> mFill2ObjList;  // piece hexagons on a fill-twice cell, oldest first
    ZRKUILevel* mLevel = nullptr;
    int mMapHexaId = 0;
    platform::TaskHandle mCoverCo;

private:
    platform::Animator* ObstacleAni() const;
    void RestartCoverAni();
    platform::Task CoPlayObstacleCoverAni();
};
