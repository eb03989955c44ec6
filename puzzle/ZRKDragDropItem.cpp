/*
 * Carries one piece between the tray and the board. A press enlarges and raises the piece and
 * frees the cells it covered; each frame of a drag then fits its hexagon centres to the board and
 * keeps the result in mIsMatch and mMatchIdxList. The release acts on that last result, either
 * snapping the piece onto the cells or sending it back to its original parent. The match list
 * survives a press, which lets a tap put a placed piece back without a new fit.
 */
#include "puzzle/ZRKDragDropItem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Panel.h"
#include "puzzle/Board.h"
#include "puzzle/HexGeometry.h"
#include "puzzle/ZRKMapHexa.h"
#include "puzzle/ZRKRenderQueueModifier.h"
#include "puzzle/ZRKUILevel.h"

namespace {

constexpr float RAISE_ABOVE_FINGER = 165.f;
constexpr float BIG_OUTLINE_PUSH = 0.6f;

// Shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one. The
// corners (0, 0), (2, 0), (2, 1), (0, 1) give 4 / 2 = 2.
float SignedArea(const std::vector<platform::Vec2>& path) {
    float area = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        platform::Vec2 a = path[i], b = path[(i + 1) % path.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2;
}

platform::Vec2 Rotate(platform::Vec2 v, float degrees) {
    float r = degrees * 3.14159265358979f / 180.f;
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

platform::Vec2 Normalised(platform::Vec2 v) {
    float len = v.Length();
    // A zero vector comes back unchanged, which avoids a division by zero.
    return len > 0 ? v * (1.f / len) : v;
}

}  // namespace

std::vector<platform::Vec2> ZRKDragDropItem::CalculateBigColliderPath(const std::vector<platform::Vec2>& path) {
    std::vector<platform::Vec2> big;
    big.reserve(path.size() * 2);
    // The hexagon that owns an edge lies on the inner side, whichever way the outline runs.
    float turn = SignedArea(path) >= 0 ? -60.f : 60.f;
    for (size_t i = 0; i < path.size(); ++i) {
        platform::Vec2 p = path[i], q = path[(i + 1) % path.size()];
        // Finds the centre of the hexagon that owns the edge as the third corner of an equilateral
        // triangle, so each edge must be one hexagon side long. With an outer radius of 47, the
        // counter-clockwise edge (0, 0) to (47, 0) gives c = (23.5, 40.7). Its midpoint lies
        // straight below c, so both ends move down by 0.6 × 40.7, about 24.4.
        platform::Vec2 c = q + Normalised(Rotate(p - q, turn)) * HexGeometry::OUTER_RADIUS;
        platform::Vec2 m = (p + q) * 0.5f;
        platform::Vec2 d = Normalised(m - c) * BIG_OUTLINE_PUSH;
        // Each edge adds its own two moved ends, so the result has twice as many points and a
        // short extra edge bridges each corner.
        big.push_back(p + d * HexGeometry::INNER_RADIUS);
        big.push_back(q + d * HexGeometry::INNER_RADIUS);
    }
    return big;
}

void ZRKDragDropItem::Setup(ZRKUILevel* uiLevel, const ZRKPieceInfo& pieceInfo,
                            const std::vector<ZRKMapHexa*>& mapHexaList, platform::Node* orgParent,
                            std::map<int, platform::Collider*>& colliderDic) {
    mUILevel = uiLevel;
    // The piece info, the cell list and the collider map are kept as pointers, so they must
    // outlive this item.
    mPieceInfo = &pieceInfo;
    mPieceId = pieceInfo.Id;
    mMapHexaList = &mapHexaList;
    mOriginParent = orgParent ? orgParent : GetNode()->Parent();
    mParent = mOriginParent;
    mColliderDic = &colliderDic;
    mDragDropRoot = uiLevel->GetView().dragDropRoot;
    mBigColliderPath = CalculateBigColliderPath(pieceInfo.ColliderPathList);
    SetColliderPath(mBigColliderPath);
    platform::Node* node = GetNode();
    for (size_t i = 0; i < node->ChildCount(); ++i) {
        platform::Node* hexa = node->Child(i);
        platform::Node* crop = hexa->Find("Crop/Crop/Crop");
        auto* modifier = crop ? crop->GetComponent<ZRKRenderQueueModifier>() : nullptr;
        if (modifier)
            mCropRenderQList.push_back(modifier);
        else
            ZRKTools::LogError("Error for crop render queue");
        // These three lists take an entry for each child, even a null one, and so share one index.
        // The modifier list skips missing entries and must not be indexed by child. All of them
        // only grow, so Setup has to run once per item.
        mShadowList.push_back(hexa->Find("Shadow"));
        mWhiteFrameList.push_back(hexa->Find("WhiteFrame2"));
        mBgObjList.push_back(hexa->Find("Bg"));
    }
    mMatchIdxList.reserve(node->ChildCount());
    mObstacleObjDic.reserve(node->ChildCount());
    mCoverMapHexaList.reserve(node->ChildCount());
    mHexaCentres.reserve(node->ChildCount());
}

void ZRKDragDropItem::Reset() {
    mIsMatch = false;
    mIsAttach2Map = false;
    // The cells are reset before the list that names them is emptied. The wide touch outline
    // returns because the piece is going back to the tray.
    for (ZRKMapHexa* cell : mCoverMapHexaList) cell->Reset();
    mCoverMapHexaList.clear();
    mObstacleObjDic.clear();
    mMatchIdxList.clear();
    SetColliderPath(mBigColliderPath);
}

platform::Collider* ZRKDragDropItem::OwnCollider() const { return GetNode()->GetComponent<platform::Collider>(); }

void ZRKDragDropItem::SetColliderPath(const std::vector<platform::Vec2>& path) {
    if (auto* c = OwnCollider()) c->points = path;
}

void ZRKDragDropItem::EnableOtherColliders(bool enable) {
    // The item's own collider is left out, since the drag start and the release switch it
    // separately.
    for (auto& [id, collider] : *mColliderDic)
        if (id != mPieceId && collider) collider->SetEnabled(enable);
}

void ZRKDragDropItem::UpdateHexaElement(bool isPress) {
    for (size_t i = 0; i < mBgObjList.size(); ++i) {
        if (mWhiteFrameList[i]) mWhiteFrameList[i]->SetActive(isPress);
        if (mShadowList[i]) mShadowList[i]->SetActive(isPress);
        if (mBgObjList[i]) mBgObjList[i]->SetActive(!isPress);
    }
}

void ZRKDragDropItem::RegisterCropModifiers(platform::Node* panelNode) {
    auto* panel = panelNode ? panelNode->GetComponent<platform::Panel>() : nullptr;
    // The crops have to be registered with the panel they are drawn in: the drag-drop root's
    // during a drag, the screen's after a release.
    for (ZRKRenderQueueModifier* m : mCropRenderQList) m->Add2Panel(panel, m->mTarget, m->mIsCanvasRender);
}

void ZRKDragDropItem::UnSelectCovered() {
    for (ZRKMapHexa* cell : mCoverMapHexaList) cell->UnSelect();
}

void ZRKDragDropItem::OnPress(bool isPressed) {
    // A tap starts no drag, so no OnDragEnd follows and the release has to be settled here. Each
    // press clears mIsCallDragRelease and each release sets it, which keeps a drop that is already
    // settled from being handled again.
    if (!isPressed) {
        UpdateHexaElement(false);
        if (GetNode()->Parent() == mDragDropRoot)
            OnDragDropRelease();
        else if (!mIsCallDragRelease) {
            if (mIsAttach2Map)
                RestoreOnMap();
            else
                OnDragDropRelease();
        }
        return;
    }
    if (!mUILevel->IsFinish()) EnableOtherColliders(false);
    mIsCallDragRelease = false;
    mUILevel->PlaySound("SelectPiece");
    UpdateHexaElement(true);
    mUILevel->HideHand();

    platform::Node* node = GetNode();
    float boardScale = mUILevel->GetView().mapRoot->localScale.x;
    platform::Vec3 ps = mPieceInfo->PieceScale;
    // PieceScale.x cancels out, leaving v.x = TRAY_SCALE / boardScale. With a board scale of 0.8
    // and equal x and y piece scales, v is 0.7 and a tray piece grows by 1 / 0.7; times the tray's
    // 0.56 that is 0.8, the size of the board's cells. A placed piece already sits under the board
    // root and needs scale 1.
    float k = HexGeometry::TRAY_SCALE / ps.x / boardScale;
    platform::Vec2 v{ps.x * k, ps.y * k};
    node->localScale = mIsAttach2Map ? platform::Vec3{1, 1, 1} : platform::Vec3{1 / v.x, 1 / v.y, 1};
    auto& input = platform::Engine::Get().Input();
    if (input.IsDown()) {
        platform::Vec2 p = input.LastPosition();
        node->SetWorldPosition({p.x, p.y, 0});
        // The rise is in the parent's units, so it is converted for a placed piece. In a tray at
        // 0.56, 165 units are 92.4 on screen; on a board at 0.8, 0.7 × 165 = 115.5 units are also
        // 92.4.
        node->localPosition.y += mIsAttach2Map ? v.y * RAISE_ABOVE_FINGER : RAISE_ABOVE_FINGER;
    }

    // The cells are given up at the press, before any fit, so the piece's old place counts as free
    // again. mMatchIdxList is kept on purpose for RestoreOnMap.
    for (ZRKMapHexa* cell : mCoverMapHexaList) cell->UnCover();
    mCoverMapHexaList.clear();
    for (auto& [cellIdx, hexa] : mObstacleObjDic) (*mMapHexaList)[cellIdx]->Lift(hexa);
    mObstacleObjDic.clear();
    // This comes last because the base measures the drag offset from the raised position.
    ZRKBaseDragDropItem::OnPress(true);
}

void ZRKDragDropItem::OnDragDropStart() {
    ZRKBaseDragDropItem::OnDragDropStart();
    RegisterCropModifiers(mDragDropRoot);
}

void ZRKDragDropItem::OnCheck() {
    const ZRKUILevel::View level = mUILevel->GetView();
    platform::Node* node = GetNode();
    // Piece-local to board-local, once per frame.
    platform::Affine toBoard = level.mapRoot->WorldMatrix().Inverse() * node->WorldMatrix();
    mHexaCentres.clear();
    for (size_t h = 0; h < node->ChildCount(); ++h)
        mHexaCentres.push_back(toBoard.Apply(node->Child(h)->localPosition.XY()));
    mIsMatch = level.board.Fit(mHexaCentres, mMatchIdxList);
    // The old highlights must go before TakeMatchedCells replaces the list, or cells the piece has
    // left would stay lit.
    UnSelectCovered();
    TakeMatchedCells();
    for (ZRKMapHexa* cell : mCoverMapHexaList) cell->Select();
}

void ZRKDragDropItem::TakeMatchedCells() {
    const Board& board = mUILevel->GetView().board;
    platform::Node* node = GetNode();
    mCoverMapHexaList.clear();
    mObstacleObjDic.clear();
    // Entry h of the match list belongs to child h of the piece; this pairing decides which
    // hexagon goes with which obstacle cell.
    for (size_t h = 0; h < mMatchIdxList.size() && h < node->ChildCount(); ++h) {
        const int idx = mMatchIdxList[h];
        mCoverMapHexaList.push_back((*mMapHexaList)[static_cast<size_t>(idx)]);
        if (Board::IsObstacle(board.Cells()[static_cast<size_t>(idx)].type))
            mObstacleObjDic.emplace_back(idx, node->Child(h));
    }
}

void ZRKDragDropItem::OnDragEnd() {
    ZRKBaseDragDropItem::OnDragEnd();
    UnSelectCovered();
}

void ZRKDragDropItem::OnDragDropRelease() {
    mIsCallDragRelease = true;
    EnableOtherColliders(true);
    // The last OnCheck decides. A tray piece that was merely tapped has no match and takes the way
    // back below.
    if (mIsMatch) {
        AttachToMap(true);
        return;
    }
    // Set before the base release, which attaches the piece to mParent and springs it there.
    mParent = mOriginParent;
    // A piece that came off the board is reported as dropped back; one that never left the tray
    // for a cell is reported as cancelled.
    if (mIsAttach2Map) {
        mIsAttach2Map = false;
        for (ZRKMapHexa* cell : mCoverMapHexaList) cell->UnCover();
        mCoverMapHexaList.clear();
        SetColliderPath(mBigColliderPath);
        mUILevel->OnDropBack(mPieceId);
    } else {
        mUILevel->OnDropCancel(mPieceId);
    }
    RegisterCropModifiers(mUILevel->GetNode());
    ZRKBaseDragDropItem::OnDragDropRelease();
}

// Compares the lowest x and lowest y of the matched cells with those of the piece's hexagons. Both
// sets have the same shape at the same size, so one shift aligns them all, whatever their order:
// cells at x = 0 and 70.5 against hexagons at 3 and 73.5 give -3.
platform::Vec3 ZRKDragDropItem::GetPieceOffset() const {
    constexpr float INF = std::numeric_limits<float>::max();
    platform::Vec2 cellMin{INF, INF}, hexaMin{INF, INF};
    for (ZRKMapHexa* cell : mCoverMapHexaList) {
        platform::Vec3 w = cell->GetNode()->WorldPosition();
        cellMin = {std::min(cellMin.x, w.x), std::min(cellMin.y, w.y)};
    }
    platform::Node* node = GetNode();
    for (size_t i = 0; i < node->ChildCount(); ++i) {
        platform::Vec3 w = node->Child(i)->WorldPosition();
        hexaMin = {std::min(hexaMin.x, w.x), std::min(hexaMin.y, w.y)};
    }
    return {cellMin.x - hexaMin.x, cellMin.y - hexaMin.y, 0};
}

void ZRKDragDropItem::AttachToMap(bool report) {
    platform::Node* node = GetNode();
    // The offset and the position must be read before the new parent and ResetTransform discard
    // the dragged placement.
    platform::Vec3 offset = GetPieceOffset();
    platform::Vec3 before = node->WorldPosition();
    platform::Node* mapRoot = mUILevel->GetView().mapRoot;
    node->SetParent(mapRoot, false);
    node->ResetTransform();
    node->SetWorldPosition(before + offset);
    mParent = mapRoot;
    // On the board the exact outline replaces the wide one, whose margin would reach over
    // neighbouring pieces.
    SetColliderPath(mPieceInfo->ColliderPathList);
    SetOwnColliderEnabled(true);
    mIsAttach2Map = true;
    for (auto& [cellIdx, hexa] : mObstacleObjDic) hexa->SetActive(false);
    // HexagonOnObstacle compares MapHexaId with a list index, so a cell's id must equal its place
    // in mMapHexaList. Cells that are not obstacles get null.
    for (ZRKMapHexa* cell : mCoverMapHexaList) cell->Cover(HexagonOnObstacle(cell->MapHexaId()));
    RegisterCropModifiers(mUILevel->GetNode());
    if (report) mUILevel->OnDrop2Map(mPieceId, node);
}

void ZRKDragDropItem::RestoreOnMap() {
    mIsCallDragRelease = true;
    EnableOtherColliders(true);
    // The press emptied the cover and obstacle lists. Without a drag no OnCheck has touched the
    // match list, so it still describes the old placement; AttachToMap then undoes the rise above
    // the finger.
    TakeMatchedCells();
    AttachToMap(false);
}

platform::Node* ZRKDragDropItem::HexagonOnObstacle(int mapHexaId) const {
    for (const auto& [cellIdx, hexa] : mObstacleObjDic)
        if (cellIdx == mapHexaId) return hexa;
    return nullptr;
}
