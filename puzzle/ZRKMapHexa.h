#pragma once
#include <vector>

#include "core/ZRKComponent.h"
#include "platform/Task.h"
#include "puzzle/HexagonType.h"

namespace platform {
class Sprite;
class Animator;
}  // namespace platform
class Board;

// One board cell's scene object: the drop-target highlight, the piece hexagons shown on a
// fill-twice cell and the obstacle animation. How many pieces lie on it is the board's.
class ZRKMapHexa : public ZRKComponent {
public:
    void Awake() override;
    // The cell `mapHexaId` of `board`, which outlives this component.
    void Setup(Board& board, int mapHexaId);
    int MapHexaId() const { return mMapHexaId; }

    void Select();
    void UnSelect();
    // A piece now lies on the cell; coverObj is its hexagon there, shown on a fill-twice cell
    // only as the upper of two.
    void Cover(platform::Node* coverObj);
    void UnCover();
    // That piece hexagon is lifted off the cell: shown again, and gone from a fill-twice
    // cell's stack, whose hexagons stay hidden.
    void Lift(platform::Node* hexa);
    void Reset();
    // An obstacle drawn as it ends on a solved board, without covering the cell.
    void ShowFilled();

    // The piece hexagons on a fill-twice cell, oldest first.
    const std::vector<platform::Node*>& Fill2Objects() const { return mFill2ObjList; }

private:
    HexagonType Type() const;
    int CoverCount() const;
    platform::Animator* ObstacleAni() const;
    void RestartCoverAni();
    platform::Task CoPlayObstacleCoverAni();

    platform::Sprite* mIconSprite = nullptr;
    bool mIsSelect = false;
    std::vector<platform::Node*> mFill2ObjList;
    Board* mBoard = nullptr;
    int mMapHexaId = 0;
    platform::TaskHandle mCoverCo;
};
