// Finishing rounds by hand: obstacle marks shared between neighbouring pieces and
// interference pieces in the tray.
#include <algorithm>
#include <cmath>

#include "core/ZRKTools.h"
#include "platform/Node.h"
#include "platform/ui/Collider.h"
#include "platform/ui/EventListener.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"
#include "puzzle/HexGeometry.h"
#include "puzzle/ZRKLevelModel.h"
#include "tools/EditorCell.h"
#include "tools/SceneCopy.h"
#include "tools/ZRKHexaRecorder.h"
#include "tools/editor/EditorInput.h"
#include "tools/editor/EditorText.h"
#include "tools/editor/ObstacleMark.h"
#include "tools/editor/ZRKUILevelEditor.h"

using platform::Node;
using platform::Vec2;
using platform::Vec3;

namespace {

// Measured between cell centres in the round's frame, 3 more than 81.406395, the middle of the
// neighbour band below.
constexpr float OBSTACLE_REACH = 84.406395f;  // a neighbouring piece's cell lies closer than this
// The band is 81.406395 plus or minus 1, so small rounding errors in positions still count as
// touching.
constexpr float NEIGHBOUR_MIN = 80.406395f, NEIGHBOUR_MAX = 82.406395f;  // tray cells, piece frame

// Cells of different pieces have local positions in different frames; going through the world
// position makes them comparable in one frame.
Vec2 InFrame(Node* frame, Node* node) { return frame->WorldToLocal(node->WorldPosition().XY()); }

bool Neighbours(Node* a, Node* b) {
    float d = (a->localPosition - b->localPosition).XY().Length();
    return d >= NEIGHBOUR_MIN && d <= NEIGHBOUR_MAX;
}

// Piece names count from 1 and indices from 0: "3" gives 2. A name that does not start with a
// number gives -1.
int PieceIndex(Node* piece) {
    try {
        return std::stoi(piece->Name()) - 1;
    } catch (const std::exception&) {
        return -1;
    }
}

void ShiftColliderDepth(Node* cell, int step) {
    if (Node* collider = cell->Find("Collider"))
        if (auto* w = collider->GetComponent<platform::Widget>()) w->depth += step;
}

// Whether the cells, without `removed`, still form one piece.
bool StaysConnected(Node* piece, Node* removed) {
    // Flood fill from the first remaining cell. `reached` grows while it is scanned, so it is
    // walked by index; iterators could be invalidated by push_back. The rest is one piece exactly
    // when the fill gets to each of its cells.
    std::vector<Node*> rest;
    for (size_t i = 0; i < piece->ChildCount(); ++i)
        if (piece->Child(i) != removed) rest.push_back(piece->Child(i));
    if (rest.empty()) return true;
    std::vector<Node*> reached{rest[0]};
    for (size_t k = 0; k < reached.size(); ++k)
        for (Node* c : rest)
            if (std::find(reached.begin(), reached.end(), c) == reached.end() && Neighbours(reached[k], c))
                reached.push_back(c);
    return reached.size() == rest.size();
}

}  // namespace

// ---- obstacles ----

void ZRKUILevelEditor::OnRoundHexaClick(Node* roundHexa) {
    // Set before the state check, so a click in another state also changes which cell
    // OnObstacleBtnClick works on.
    mCurObstacleHexa = roundHexa;
    if (mHexaState != 3 && mHexaState != 4) return;
    auto* rec = roundHexa->GetOrAddComponent<ZRKHexaRecorder>();
    if (rec->mType == 3 || rec->mType == 4) {
        // A mark is taken off only in the state it was made in; a click in the other marking state
        // leaves it as it is.
        if (rec->mType != mHexaState) return;
        Recover(roundHexa);
        return;
    }
    std::vector<int> candidates;
    ShowObstacleTips(roundHexa, candidates);
    // The list starts with the cell's own piece, so fewer than two entries means no neighbour.
    // ShowObstacleTips has told the user already; the record goes back to an unmarked cell.
    if (candidates.size() < 2) {
        rec->mType = 1;
        rec->mData.clear();
        return;
    }
    ObstacleMark mark = ObstacleMark::Of(roundHexa);
    // Keeps the full candidate list in the mark, since OnObstacleBtnClick later checks the typed
    // combination against it.
    mark.adjPieceIdxs = EditorText::Join(candidates, '|');
    mark.Apply(roundHexa, mHexaState, mHexaState == 3 ? "Fill" : "Hole");
}

void ZRKUILevelEditor::ShowObstacleTips(Node* hexa, std::vector<int>& candidates) {
    Node* piece = hexa->Parent();
    Node* round = piece->Parent();
    // The own piece goes in first; the suggestion made below relies on that to include it.
    candidates = {PieceIndex(piece)};
    const Vec2 at = InFrame(round, hexa);
    for (size_t p = 0; p < round->ChildCount(); ++p) {
        Node* other = round->Child(p);
        if (other == piece) continue;
        for (size_t i = 0; i < other->ChildCount(); ++i) {
            if ((InFrame(round, other->Child(i)) - at).Length() < OBSTACLE_REACH) {
                candidates.push_back(PieceIndex(other));
                // One close cell is enough; stopping here lists each neighbouring piece once
                // however many of its cells are near.
                break;
            }
        }
    }
    if (candidates.size() < 2) {
        Tips("没有相邻的Piece");
        Toggle("Tips/Combine", false);
        return;
    }
    Toggle("Tips/Combine", true);
    const std::string all = EditorText::Join(candidates, '|');
    Tips(ZRKTools::Format("请输入{0}的组合", all));
    // State 4 suggests all candidates, state 3 the own piece and the first neighbour. With
    // candidates 2, 0, 5 the field shows "2|0|5" or "2|0".
    Input("Tips/Combine/Input")->SetText(mHexaState == 4 ? all : EditorText::Join({candidates[0], candidates[1]}, '|'));
}

void ZRKUILevelEditor::OnObstacleBtnClick() {
    ObstacleMark mark;
    auto* rec = mCurObstacleHexa ? mCurObstacleHexa->GetComponent<ZRKHexaRecorder>() : nullptr;
    // Only a cell that carries a mark can be confirmed.
    if (!rec || (rec->mType != 3 && rec->mType != 4) || !ObstacleMark::Parse(rec->mData, mark)) {
        Tips("请选择障碍点");
        return;
    }
    const std::string input = Field("Tips/Combine/Input");
    const auto chosen = EditorText::Split(input, '|');
    if (chosen.size() < 2) {
        Tips("数量不能少于2");
        return;
    }
    const auto allowed = EditorText::Split(mark.adjPieceIdxs, '|');
    // Entries are compared as text, so "02" is refused where "2" is allowed. A passed entry equals
    // a stored index, which is why the stoi further down gets a number.
    for (const std::string& idx : chosen) {
        if (std::find(allowed.begin(), allowed.end(), idx) == allowed.end()) {
            Tips(ZRKTools::Format("必须是{0}里面的数", mark.adjPieceIdxs));
            return;
        }
    }
    Node* piece = mCurObstacleHexa->Parent();
    const std::string own = std::to_string(PieceIndex(piece));
    // The marked cell lies in this piece, so a combination without it would not describe the cell.
    if (std::find(chosen.begin(), chosen.end(), own) == chosen.end()) {
        Tips("必须包含" + own);
        return;
    }
    // These two fields tell Recover that copies were made and in which pieces to look for them.
    mark.isOk = "yes";
    mark.adjPiece = input;
    mark.Apply(mCurObstacleHexa, rec->mType, input);
    Node* round = piece->Parent();
    for (const std::string& idx : chosen) {
        if (idx == own) continue;
        // Back from index to name: index 0 is the piece named "1".
        Node* other = round->Find(std::to_string(std::stoi(idx) + 1));
        if (!other) continue;
        Node* copy = SceneCopy::Copy(mCurObstacleHexa, other);
        // The word "Obstacle" in the name is what Recover searches for when it removes copies;
        // change both together.
        copy->SetName("Obstacle" + std::to_string(other->ChildCount()));
        // The copy has a new parent, so the world position is set to lay it exactly over the
        // marked cell. Its collider then moves one depth step down, as both occupy the same spot.
        copy->SetWorldPosition(mCurObstacleHexa->WorldPosition());
        ShiftColliderDepth(copy, -1);
    }
    Tips("成功");
    Toggle("Tips/Combine", false);
}

// Undoes a mark. The mark is parsed into a local first, so isOk and adjPiece are still at hand
// after Restore has worked on the cell.
void ZRKUILevelEditor::Recover(Node* hexa) {
    auto* rec = hexa->GetComponent<ZRKHexaRecorder>();
    ObstacleMark mark;
    if (!rec || !ObstacleMark::Parse(rec->mData, mark)) return;
    mark.Restore(hexa);
    Tips("");
    Input("Tips/Combine/Input")->SetText("");
    mCurObstacleHexa = nullptr;
    // A mark that was never confirmed has no copies in other pieces.
    if (mark.isOk != "yes") return;
    Node* piece = hexa->Parent();
    Node* round = piece->Parent();
    for (const std::string& idx : EditorText::Split(mark.adjPiece, '|')) {
        Node* other = idx.empty() ? nullptr : round->Find(std::to_string(std::stoi(idx) + 1));
        if (!other || other == piece) continue;
        // Runs from the last child down, so a removal does not shift the indices still to be
        // visited.
        for (size_t i = other->ChildCount(); i-- > 0;)
            if (other->Child(i)->Name().find("Obstacle") != std::string::npos) other->DestroyChildNow(other->Child(i));
    }
}

// ---- interference pieces ----

void ZRKUILevelEditor::OnNewInterBtnClick() {
    // A non-null pointer means a piece is under construction; OnFinishInterBtnClick clears it.
    if (mInterfrencePieceTrans) {
        State("请先点击完成，才能开始新的干扰块");
        return;
    }
    Node* layout = Child("Layout");
    if (!layout) {
        State("请先布局");
        return;
    }
    if (layout->ChildCount() == 0) {
        State("没有生成round");
        return;
    }
    Node* round = nullptr;
    int active = 0;
    // Counts the active rounds while remembering the last one, so `round` is unambiguous only when
    // the count is exactly 1.
    for (size_t i = 0; i < layout->ChildCount(); ++i)
        if (layout->Child(i)->ActiveSelf()) round = layout->Child(i), ++active;
    if (active != 1) {
        State("请选择一个round");
        return;
    }
    // Continues the numbering from 1: five pieces make the new one "6". The assertion catches
    // gaps: with only "1" and "3" left, the count would give "3" again.
    const std::string name = std::to_string(round->ChildCount() + 1);
    ZRKTools::Assert(round->Find(name) == nullptr, "round {0} has a piece {1} already", round->Name(), name);
    Node* piece = round->AddChild(name);
    piece->AddComponent<ZRKHexaRecorder>()->mData = "Interfrence";
    const float s = ZRKLevelGenerator::mSelectAreaScale;
    // OnSelectAreaHexaClick measures slots in this piece's frame, so the scale decides whether
    // their distances fall into the neighbour band.
    piece->localScale = {s, s, s};
    piece->SetLayer(round->Layer());
    mInterfrencePieceTrans = piece;
}

void ZRKUILevelEditor::OnSelectAreaHexaClick(Node* slot) {
    Node* piece = mInterfrencePieceTrans;
    if (!piece) return;
    const Vec2 p = InFrame(piece, slot);
    // The first cell may go in any slot; each later one must touch a cell already there, which
    // keeps the piece connected.
    bool touches = piece->ChildCount() == 0;
    for (size_t i = 0; i < piece->ChildCount(); ++i) {
        const float d = (piece->Child(i)->localPosition.XY() - p).Length();
        // Half the neighbour distance, about 40.2, separates "same slot" from "next slot" with
        // room for rounding.
        if (d < NEIGHBOUR_MIN / 2) return;  // the slot holds a cell of the piece already
        touches = touches || (d >= NEIGHBOUR_MIN && d <= NEIGHBOUR_MAX);
    }
    if (!touches) return;
    Node* cell = EditorCell::Create(piece, std::to_string(piece->ChildCount()));
    cell->localPosition = {p.x, p.y, 0};
    cell->AddComponent<ZRKHexaRecorder>()->mData = "Interfrence";
    cell->Find("Bg")->GetComponent<platform::Sprite>()->spriteName = "HexaBg10";
    cell->Find("Label")->SetActive(true);
    cell->Find("Label")->GetComponent<platform::Label>()->text = "Z" + piece->Name();
    ShiftColliderDepth(cell, 1);
    cell->SetLayer(piece->Layer());
    for (size_t i = 0; i < cell->ChildCount(); ++i) cell->Child(i)->SetLayer(piece->Layer());
    // While the piece is being built, clicking one of its cells removes it again.
    WireCellClick(cell, [this](Node* c) { OnInterHexaClick(c); });
}

// With two cells or fewer, at most one remains after the removal, so connection needs no test.
// Removing the last cell leaves an empty piece, which OnFinishInterBtnClick handles.
void ZRKUILevelEditor::OnInterHexaClick(Node* hexa) {
    Node* piece = hexa->Parent();
    // A piece is one connected group: a cell whose removal splits it stays.
    if (piece->ChildCount() > 2 && !StaysConnected(piece, hexa)) {
        State("只能删除相邻的点");
        return;
    }
    piece->DestroyChildNow(hexa);
}

void ZRKUILevelEditor::OnFinishInterBtnClick() {
    Node* piece = mInterfrencePieceTrans;
    if (!piece) return;
    // Cleared before the branches, so a new piece can be started whether this one is kept or
    // dropped.
    mInterfrencePieceTrans = nullptr;
    if (piece->ChildCount() == 0) {
        // An empty piece would otherwise stay in the round and take up a number.
        piece->Parent()->DestroyChildNow(piece);
        return;
    }
    // Removing cells by click belongs to the building stage, so the handler is replaced by null
    // before the piece goes to the tray.
    for (size_t i = 0; i < piece->ChildCount(); ++i) WireCellClick(piece->Child(i), nullptr);
    ZRKLevelGenerator::MakeTrayPiece(piece);
}

// Rebuilds an interference piece from its text form instead of from clicks. The cells are placed
// in the piece's own frame, so they can be created before the piece gets its position and scale.
void ZRKUILevelEditor::AddInterfrencePiece(const std::string& piecePos, const std::string& pieceScale,
                                           const std::string& hexaPos, const std::string& pieceName, Node* roundTrans) {
    Node* piece = roundTrans->AddChild(pieceName);
    piece->AddComponent<ZRKHexaRecorder>()->mData = "Interfrence";
    const auto cells = ZRKLevelModel::ParseVectorList(hexaPos, 2);
    for (size_t j = 0; j < cells.size(); ++j) {
        Node* cell = EditorCell::Create(piece, std::to_string(j));
        cell->localPosition = cells[j];
        cell->AddComponent<ZRKHexaRecorder>()->mType = 1;
        cell->Find("Bg")->GetComponent<platform::Sprite>()->spriteName = "HexaBg10";
        cell->Find("Label")->SetActive(true);
        cell->Find("Label")->GetComponent<platform::Label>()->text = "z" + pieceName;
    }
    piece->localPosition = ZRKLevelModel::ParseVector(piecePos, 2);
    piece->localScale = ZRKLevelModel::ParseVector(pieceScale, 3);
    // Comes last, as in OnFinishInterBtnClick, when cells, position and scale are in place.
    ZRKLevelGenerator::MakeTrayPiece(piece);
}
