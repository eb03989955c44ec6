/*
 * Finishes rounds by adding obstacle marks and interference pieces. AddObstacle works on the node
 * tree of a board-side round: it lists cells near another piece, draws one, writes the mark into
 * its recorder and copies the marked cell into the pieces that share it. AddInterference works on
 * a laid-out round: it builds a reduced copy of a drawn piece and tries slot after slot until one
 * fits. Both draw from the same random stream, so the order of calls affects the outcome for a
 * given seed.
 */
#include "tools/RoundDecorator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "platform/Node.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"
#include "puzzle/HexGeometry.h"
#include "tools/NumberText.h"
#include "tools/SceneCopy.h"
#include "tools/ZRKHexaRecorder.h"
#include "tools/ZRKLevelGenerator.h"

namespace {

using platform::Node;
using platform::Vec3;

constexpr float ADJACENT_LIMIT = HexGeometry::ROW_PITCH + 3.f;  // a neighbour step and a bit

// Measures in the round's own units, so the distance limit holds whatever position or scale the
// round has in the scene.
Vec3 InRound(Node* round, Node* cell) {
    platform::Vec2 p = round->WorldToLocal(cell->WorldPosition().XY());
    return {p.x, p.y, 0};
}

// A cell without a recorder counts as unmarked; type 1 is the normal cell.
bool Marked(Node* cell) {
    auto* rec = cell->GetComponent<ZRKHexaRecorder>();
    return rec && rec->mType != 1;
}

// The pieces next to a cell of piece `own`: own first, then every other piece with a cell
// closer than a neighbour step and a bit.
std::vector<int> Candidates(Node* round, int own, Node* cell) {
    // The own piece must stay first: AddObstacle takes entries 0 and 1 as the owner and its first
    // neighbour.
    std::vector<int> list{own};
    Vec3 at = InRound(round, cell);
    for (size_t p = 0; p < round->ChildCount(); ++p) {
        if (static_cast<int>(p) == own) continue;
        Node* piece = round->Child(p);
        for (size_t i = 0; i < piece->ChildCount(); ++i) {
            Vec3 c = InRound(round, piece->Child(i));
            if (std::hypot(c.x - at.x, c.y - at.y) < ADJACENT_LIMIT) {
                list.push_back(static_cast<int>(p));
                // One close cell is enough, and leaving here keeps a piece from being listed
                // twice.
                break;
            }
        }
    }
    return list;
}

// Indices joined by bars: {2, 0, 5} gives "2|0|5", and an empty list gives an empty text.
std::string Join(const std::vector<int>& list) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) out += (i ? "|" : "") + std::to_string(list[i]);
    return out;
}

}  // namespace

RoundDecorator::RoundDecorator(ToolRandom random) : mRandom(random) {}

bool RoundDecorator::AddObstacle(Node* boardRound, int hexaType) {
    struct Pick {
        int piece;
        Node* cell;
        std::vector<int> candidates;
    };
    // All possible cells are gathered before the draw, so each has the same chance and a round
    // without one is left untouched.
    std::vector<Pick> picks;
    for (size_t p = 0; p < boardRound->ChildCount(); ++p) {
        Node* piece = boardRound->Child(p);
        for (size_t i = 0; i < piece->ChildCount(); ++i) {
            Node* cell = piece->Child(i);
            if (Marked(cell) || cell->Name().rfind("Obstacle", 0) == 0) continue;
            auto candidates = Candidates(boardRound, static_cast<int>(p), cell);
            // A cell that already lies under another piece's obstacle copy stays as it is.
            if (candidates.size() >= 2) picks.push_back({static_cast<int>(p), cell, candidates});
        }
    }
    if (picks.empty()) return false;
    const Pick& pick = picks[mRandom.Range(0, static_cast<int>(picks.size()))];
    // With candidates {2, 0, 5}, type 3 keeps {2, 0}, and another type keeps all three. The full
    // list is still stored in adjPieceIdxs, the chosen one in adjPiece.
    std::vector<int> chosen =
        hexaType == 3 ? std::vector<int>{pick.candidates[0], pick.candidates[1]} : pick.candidates;

    auto* rec = pick.cell->GetOrAddComponent<ZRKHexaRecorder>();
    Node* label = pick.cell->Find("Label");
    auto* labelText = label ? label->GetComponent<platform::Label>() : nullptr;
    auto* sprite = pick.cell->Find("Bg") ? pick.cell->Find("Bg")->GetComponent<platform::Sprite>() : nullptr;
    // The original label, colour and sprite name must be read before the lines below overwrite
    // them. The ordered JSON type keeps the fields in the order they are set here.
    nlohmann::ordered_json mark;
    mark["orgPieceName"] = boardRound->Child(pick.piece)->Name();
    mark["orgLabelText"] = labelText ? labelText->text : "";
    mark["orgColor"] = sprite ? NumberText::Float(sprite->color.r) + "," + NumberText::Float(sprite->color.g) + "," +
                                    NumberText::Float(sprite->color.b)
                              : "1,1,1";
    mark["orgBgSprite"] = sprite ? sprite->spriteName : "";
    mark["adjPieceIdxs"] = Join(pick.candidates);
    mark["isOk"] = "yes";
    mark["adjPiece"] = Join(chosen);
    rec->mType = hexaType;
    rec->mData = mark.dump();
    if (sprite) sprite->spriteName = "HexaBg4", sprite->color = {1, 1, 1, 1};
    if (labelText) labelText->text = Join(chosen);

    // Copies are made after the recorder, sprite and label have changed, so they carry the same
    // mark and look as the original cell.
    const Vec3 world = pick.cell->WorldPosition();
    for (int p : chosen) {
        if (p == pick.piece) continue;
        Node* piece = boardRound->Child(p);
        Node* copy = SceneCopy::Copy(pick.cell, piece);
        // The count already includes the copy, so a piece of four cells gets "Obstacle5". The
        // prefix is what the search above tests to pass over such copies.
        copy->SetName("Obstacle" + std::to_string(piece->ChildCount()));
        // The copy kept its local position under a different parent, so it has to be moved back
        // over the original cell.
        copy->SetWorldPosition(world);
        if (Node* collider = copy->Find("Collider"))
            if (auto* w = collider->GetComponent<platform::Widget>()) w->depth -= 1;
    }
    return true;
}

bool RoundDecorator::AddInterference(Node* trayRound, Node* slotRoot) {
    // Earlier interference pieces are left out of the models, so a new one takes its shape from a
    // normal piece.
    std::vector<Node*> normal;
    for (size_t p = 0; p < trayRound->ChildCount(); ++p) {
        auto* rec = trayRound->Child(p)->GetComponent<ZRKHexaRecorder>();
        if (!rec || rec->mData != "Interfrence") normal.push_back(trayRound->Child(p));
    }
    if (normal.empty()) return false;
    Node* model = normal[mRandom.Range(0, static_cast<int>(normal.size()))];
    // Counted before the piece is added: with five pieces in the tray the new one is "6" and its
    // labels read "Z6".
    const std::string name = std::to_string(trayRound->ChildCount() + 1);
    Node* piece = trayRound->AddChild(name);
    // This text must match the comparison above letter for letter, or a later call would take this
    // piece for a normal one.
    piece->AddComponent<ZRKHexaRecorder>()->mData = "Interfrence";
    piece->localPosition = model->localPosition;
    piece->localScale = model->localScale;
    // The last cell of a grown piece is a leaf, so dropping it keeps the shape in one piece.
    size_t keep = model->ChildCount() > 2 ? model->ChildCount() - 1 : model->ChildCount();
    for (size_t i = 0; i < keep; ++i) {
        Node* cell = SceneCopy::Copy(model->Child(i), piece);
        cell->SetName(std::to_string(i));
        // The model may hold obstacle cells, and their copied type and JSON must not pass to the
        // new piece.
        if (auto* rec = cell->GetComponent<ZRKHexaRecorder>()) rec->mType = 1, rec->mData.clear();
        if (auto* sprite = cell->Find("Bg")->GetComponent<platform::Sprite>())
            sprite->spriteName = "HexaBg10", sprite->color = {1, 1, 1, 1};
        if (Node* label = cell->Find("Label")) {
            label->SetActive(true);
            if (auto* text = label->GetComponent<platform::Label>()) text->text = "Z" + name;
        }
    }
    const auto slots = ZRKLevelGenerator::SlotPositions(slotRoot);
    // Cells of the laid-out pieces, in slot units; a centred round may sit half a row off the
    // slots, so a slot counts as used when a cell lies anywhere near it.
    std::vector<Vec3> taken;
    for (Node* other : normal)
        for (size_t i = 0; i < other->ChildCount(); ++i) {
            platform::Vec2 p = slotRoot->WorldToLocal(other->Child(i)->WorldPosition().XY());
            taken.push_back({p.x, p.y, 0});
        }
    auto near = [&](Vec3 a, float limit) {
        return std::any_of(taken.begin(), taken.end(),
                           [&](const Vec3& t) { return std::hypot(t.x - a.x, t.y - a.y) < limit; });
    };
    std::vector<int> used;
    std::vector<Vec3> empty;
    for (size_t s = 0; s < slots.size(); ++s) {
        // A cell half a row off lies 0.5 pitches from the two slots around it; both are under 0.75
        // and count as used.
        if (near(slots[s], 0.75f * HexGeometry::ROW_PITCH))
            used.push_back(static_cast<int>(s));
        else
            empty.push_back(slots[s]);
    }
    const LayoutPieceInfo info = ZRKLevelGenerator::MeasurePiece(piece, static_cast<int>(trayRound->ChildCount() - 1));
    // Each try starts from this position, the one the piece had when it was measured.
    const Vec3 home = piece->localPosition;
    for (const Vec3& c : ZRKLevelGenerator::GetAvailabelEmptySlot(empty)) {
        for (size_t s = 0; s < slots.size(); ++s) {
            // Finds the slot index of a candidate by exact comparison, so a position changed by
            // even a rounding step would match nothing.
            if (slots[s].x != c.x || slots[s].y != c.y) continue;
            // Slots are numbered column by column: if a column had 8 rows, slot 19 would be column
            // 2, row 3.
            int col = static_cast<int>(s) / ZRKLevelGenerator::mSelectAreaRow;
            int row = static_cast<int>(s) % ZRKLevelGenerator::mSelectAreaRow;
            // A fresh copy for each try keeps the measured list intact whatever the placing call
            // does with it.
            std::vector<int> attempt = used;
            if (!ZRKLevelGenerator::PlacePiece2SelectArea(slotRoot, info, col, row, slots, attempt)) continue;
            bool apart = true;
            for (size_t i = 0; i < piece->ChildCount() && apart; ++i) {
                platform::Vec2 p = slotRoot->WorldToLocal(piece->Child(i)->WorldPosition().XY());
                // Stricter than the slot test: cells one pitch apart are direct neighbours, and
                // 1.0 is under 1.05, so a place touching a normal piece is refused.
                apart = !near({p.x, p.y, 0}, 1.05f * HexGeometry::ROW_PITCH);
            }
            if (apart) return true;
            piece->localPosition = home;
        }
    }
    // On failure the half-finished piece is removed, so the tray round keeps the children it came
    // with.
    trayRound->DestroyChildNow(piece);
    return false;
}
