#pragma once
#include <map>
#include <utility>
#include <vector>

#include "puzzle/ZRKBaseDragDropItem.h"
#include "puzzle/ZRKPieceInfo.h"

namespace platform {
class Collider;
}
class ZRKMapHexa;
class ZRKRenderQueueModifier;
class ZRKUILevel;

// A piece's draggable copy: picked up at board size above the finger, checked against the
// board every frame of a drag, snapped onto the cells it fits or sent back to the tray.
class ZRKDragDropItem : public ZRKBaseDragDropItem {
public:
    void Setup(ZRKUILevel* uiLevel, const ZRKPieceInfo& pieceInfo, const std::vector<ZRKMapHexa*>& mapHexaList,
               platform::Node* orgParent, std::map<int, platform::Collider*>& colliderDic);
    // Forgets the placement and resets the cells it covered; the screen moves the piece home.
    void Reset();

    void OnPress(bool isPressed) override;
    void OnDragDropStart() override;
    void OnCheck() override;
    void OnDragEnd() override;
    void OnDragDropRelease() override;

    // The piece's outline with every edge pushed out by 0.6 of the inner radius: its touch
    // area in the tray, where pieces are drawn small.
    static std::vector<platform::Vec2> CalculateBigColliderPath(const std::vector<platform::Vec2>& path);

    std::vector<int> mMatchIdxList;
    std::vector<std::pair<int, platform::Node*>> mObstacleObjDic;  // cell index -> piece hexagon on it
    std::vector<ZRKMapHexa*> mCoverMapHexaList;
    bool mIsMatch = false;
    bool mIsAttach2Map = false;
    int mPieceId = 0;
    const ZRKPieceInfo* mPieceInfo = nullptr;
    ZRKUILevel* mUILevel = nullptr;
    const std::vector<ZRKMapHexa*>* mMapHexaList = nullptr;
    platform::Node* mOriginParent = nullptr;
    std::vector<ZRKRenderQueueModifier*> mCropRenderQList;
    std::vector<platform::Node*> mShadowList, mWhiteFrameList, mBgObjList;
    bool mIsCallDragRelease = false;
    std::map<int, platform::Collider*>* mColliderDic = nullptr;
    std::vector<platform::Vec2> mBigColliderPath;

private:
    void UpdateHexaElement(bool isPress);
    void EnableOtherColliders(bool enable);
    void SetColliderPath(const std::vector<platform::Vec2>& path);
    void RegisterCropModifiers(platform::Node* panelNode);
    void UnSelectCovered();
    // The cells of the last fit, and this piece's hexagons on the obstacle cells among them.
    void TakeMatchedCells();
    // The hexagon of this piece lying on obstacle cell `mapHexaId`, or nothing.
    platform::Node* HexagonOnObstacle(int mapHexaId) const;
    platform::Vec3 GetPieceOffset() const;
    // Snaps onto the matched cells and covers them; `report` tells the screen of the move.
    void AttachToMap(bool report);
    // A tap on a piece that lies on the board leaves it where it was.
    void RestoreOnMap();
    platform::Collider* OwnCollider() const;

    std::vector<platform::Vec2> mHexaCentres;  // the fit check's, kept to spare a list a frame
};
