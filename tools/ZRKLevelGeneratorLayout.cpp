// Tray layout: the 6 x 18 slot grid, placing every round's pieces, and piece outlines.
#include <algorithm>
#include <cmath>
#include <map>

#include "core/ZRKTools.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/ui/Collider.h"
#include "platform/ui/EventListener.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"
#include "puzzle/HexGeometry.h"
#include "tools/EditorCell.h"
#include "tools/SceneCopy.h"
#include "tools/ZRKLevelEditorDragDropItem.h"
#include "tools/ZRKLevelGenerator.h"

namespace {

using platform::Node;
using platform::Vec2;
using platform::Vec3;

constexpr int PIECE_WIDGET_DEPTH = 10;
constexpr float SLOT_TOLERANCE = 1.f;  // a point this close on both axes is on the slot
// The slot grid sits an inner radius right and half a row up of a board frame of its size.
constexpr Vec3 SLOT_GRID_OFFSET{HexGeometry::INNER_RADIUS, HexGeometry::HALF_ROW, 0};

// Slot grid and tray pieces carry the same scale. Measured in the grid's frame that scale cancels
// out, and the cells of a shrunken piece can be compared with slots at full pitch.
Vec3 InFrame(Node* frame, Node* node) {
    Vec2 p = frame->WorldToLocal(node->WorldPosition().XY());
    return {p.x, p.y, 0};
}

bool Near(Vec3 a, Vec3 b, float tol) { return std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol; }

// Returns an index into the given list, or -1 when the point lies on none of its slots.
int FindSlot(const std::vector<Vec3>& slots, Vec3 p) {
    for (size_t i = 0; i < slots.size(); ++i)
        if (Near(slots[i], p, SLOT_TOLERANCE)) return static_cast<int>(i);
    return -1;
}

bool Has(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

// The points are in the piece's local space, so the outline must be rebuilt whenever the cells
// move relative to the piece.
void SetPieceOutline(Node* piece) {
    piece->GetOrAddComponent<platform::Collider>()->points =
        ZRKLevelGenerator::GetColliderPathPoint(piece, HexGeometry::OUTER_RADIUS);
}

}  // namespace

// Builds the grid as Slot/column/row, the path by which PlacePiece2SelectArea looks slots up.
// Columns are appended, so a Slot node that already exists should be empty.
void ZRKLevelGenerator::GenerateSelectArea(Node* area, const std::function<void(Node*)>& clickDel) {
    Node* slotRoot = area->Find("Slot");
    if (!slotRoot) slotRoot = area->AddChild("Slot");
    slotRoot->localScale = {mSelectAreaScale, mSelectAreaScale, mSelectAreaScale};
    for (int c = 0; c < mSelectAreaCol; ++c) {
        Node* column = slotRoot->AddChild(std::to_string(c));
        for (int r = 0; r < mSelectAreaRow; ++r) {
            Node* slot = EditorCell::Create(column, std::to_string(r));
            slot->localPosition = HexGeometry::CellCentre(c, r, mSelectAreaCol, mSelectAreaRow) + SLOT_GRID_OFFSET;
            // The handler holds its own copy of the callback because it outlives this call. With
            // an empty callback the slots get no listener.
            if (clickDel)
                slot->Find("Collider")
                    ->GetOrAddComponent<platform::EventListener>()
                    ->onClick.push_back([clickDel, slot] { clickDel(slot); });
        }
    }
}

// Lists column by column, which fixes the index as column * 6 + row: slot 20 is column 3, row 2.
// LayoutSelectArea turns indices back into cells on that basis.
std::vector<Vec3> ZRKLevelGenerator::SlotPositions(Node* slotRoot) {
    std::vector<Vec3> list;
    for (size_t c = 0; c < slotRoot->ChildCount(); ++c)
        for (size_t r = 0; r < slotRoot->Child(c)->ChildCount(); ++r)
            list.push_back(InFrame(slotRoot, slotRoot->Child(c)->Child(r)));
    return list;
}

// Groups the cells into columns and records the extent plus the lowest and highest cell.
// PlacePiece2SelectArea uses the lowest cell as the anchor of the piece.
LayoutPieceInfo ZRKLevelGenerator::MeasurePiece(Node* piece, int pieceIdx) {
    LayoutPieceInfo info;
    info.PieceIdx = pieceIdx;
    info.pieceTrans = piece;
    info.HexaCount = static_cast<int>(piece->ChildCount());
    std::map<int, std::vector<Vec3>> columns;
    for (size_t i = 0; i < piece->ChildCount(); ++i) {
        Vec3 p = piece->Child(i)->localPosition;
        // Rounding x keeps cells of one column together despite small float differences; the
        // ordered map then yields the columns from left to right.
        columns[static_cast<int>(std::nearbyint(p.x))].push_back(p);
    }
    int key = 0;
    size_t minCells = 0, maxCells = 0;
    float minY = 0, maxY = 0;
    for (auto& [x, cells] : columns) {
        std::stable_sort(cells.begin(), cells.end(), [](Vec3 a, Vec3 b) { return a.y < b.y; });
        float low = std::nearbyint(cells.front().y), high = std::nearbyint(cells.back().y);
        // On equal height the column with more cells wins, and after that the one further left.
        // The first value stored is the column's ordinal within the piece, not an x position.
        if (key == 0 || low < minY || (low == minY && cells.size() > minCells)) {
            minY = low;
            minCells = cells.size();
            info.MinYInfo = {key, cells.front()};
        }
        if (key == 0 || high > maxY || (high == maxY && cells.size() > maxCells)) {
            maxY = high;
            maxCells = cells.size();
            info.MaxYInfo = {key, cells.back()};
        }
        ++key;
    }
    info.ColCount = key;
    // A spread of two row pitches means three rows, hence the added one. An empty piece reports
    // one row and no columns.
    info.RowCount = static_cast<int>(std::nearbyint(std::abs(maxY - minY) / HexGeometry::ROW_PITCH)) + 1;
    return info;
}

// Puts the piece's lowest cell on the given slot and accepts the spot only if each cell hits a
// free slot and no other piece touches it. Success adds the slots to usedPosList; failure leaves
// that list and the position as before, though the tray scale stays applied.
bool ZRKLevelGenerator::PlacePiece2SelectArea(Node* areaRoot, const LayoutPieceInfo& info, int mapCol, int mapRow,
                                              const std::vector<Vec3>& areaPosList, std::vector<int>& usedPosList) {
    Node* piece = info.pieceTrans;
    const Vec3 oldWorld = piece->WorldPosition();
    // Must come before the lowest cell is measured, since its world position depends on the scale.
    piece->localScale = {mSelectAreaScale, mSelectAreaScale, mSelectAreaScale};
    Node* slot = areaRoot->Find(std::to_string(mapCol) + "/" + std::to_string(mapRow));
    if (!slot) return false;
    Vec2 lowest = piece->LocalToWorld(info.MinYInfo.second.XY());
    Vec2 target = slot->WorldPosition().XY();
    // Moves the origin by the distance from the lowest cell to the slot, so the origin may lie
    // anywhere relative to the cells.
    piece->SetWorldPosition(oldWorld + Vec3{target.x - lowest.x, target.y - lowest.y, 0});

    std::vector<int> mine;
    // Takes back only the slots claimed by this attempt, and returns false so that a failing check
    // can return its result directly.
    auto undo = [&] {
        piece->SetWorldPosition(oldWorld);
        for (int s : mine) usedPosList.erase(std::find(usedPosList.begin(), usedPosList.end(), s));
        return false;
    };
    std::vector<Vec3> cellPos;
    for (size_t i = 0; i < piece->ChildCount(); ++i) {
        Vec3 p = InFrame(areaRoot, piece->Child(i));
        cellPos.push_back(p);
        int s = FindSlot(areaPosList, p);
        // Fails when a cell falls outside the grid or on a slot already taken.
        if (s < 0 || Has(usedPosList, s)) return undo();
        usedPosList.push_back(s);
        mine.push_back(s);
    }
    const auto dirs = GetHexagonMidPoingDir({});
    // Needs a second pass: only when all cells are claimed can a used neighbour be told apart as
    // the piece's own or another's. One from another piece rejects the spot, which keeps a gap
    // between pieces.
    for (const Vec3& p : cellPos) {
        for (const Vec3& d : dirs) {
            int s = FindSlot(areaPosList, p + d * HexGeometry::ROW_PITCH);
            if (s >= 0 && Has(usedPosList, s) && !Has(mine, s)) return undo();
        }
    }
    MakeTrayPiece(piece);
    return true;
}

// Components are reused when present, so a repeated call refreshes the outline without adding
// duplicates.
void ZRKLevelGenerator::MakeTrayPiece(Node* piece) {
    SetPieceOutline(piece);
    piece->GetOrAddComponent<platform::Widget>()->depth = PIECE_WIDGET_DEPTH;
    piece->GetOrAddComponent<ZRKLevelEditorDragDropItem>();
}

// Keeps the empty slots whose six neighbours are empty too, ordered from the bottom row up and
// left to right. Slots on the border never qualify, as some neighbour is missing from the list.
// The caller's list is left sorted.
std::vector<Vec3> ZRKLevelGenerator::GetAvailabelEmptySlot(std::vector<Vec3>& emptySlotList) {
    std::sort(emptySlotList.begin(), emptySlotList.end(),
              [](Vec3 a, Vec3 b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    const auto dirs = GetHexagonMidPoingDir({});
    std::vector<Vec3> result;
    for (const Vec3& s : emptySlotList) {
        bool surrounded = std::all_of(dirs.begin(), dirs.end(), [&](const Vec3& d) {
            return FindSlot(emptySlotList, s + d * HexGeometry::ROW_PITCH) >= 0;
        });
        if (surrounded) result.push_back(s);
    }
    return result;
}

// Shifts the whole round by whole columns and rows. The shift is worked out from the extent alone,
// so it presumes that the round was packed from column 0 and row 0.
void ZRKLevelGenerator::MakeCenter(Node* roundTrans) {
    Node* frame = roundTrans->Parent();
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (size_t p = 0; p < roundTrans->ChildCount(); ++p) {
        Node* piece = roundTrans->Child(p);
        for (size_t i = 0; i < piece->ChildCount(); ++i) {
            Vec3 c = InFrame(frame, piece->Child(i));
            minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
        }
    }
    // Without any cell the bounds keep their starting values, and there is nothing to move.
    if (minX > maxX) return;
    // Measured in the frame of the round's parent, where the cells lie at tray scale, so the pitch
    // is scaled as well. With 13 column steps and 3 row steps the shift is floor(4 / 2) = 2
    // columns and floor(3 / 2) = 1 row.
    float e = std::nearbyint((maxX - minX) / (mSelectAreaScale * HexGeometry::COLUMN_PITCH));
    float f = std::nearbyint((maxY - minY) / (mSelectAreaScale * HexGeometry::ROW_PITCH));
    float g = std::floor((mSelectAreaCol - e - 1) * 0.5f);
    float v = std::floor((mSelectAreaRow - f) * 0.5f);
    const Vec2 shift{mSelectAreaScale * HexGeometry::COLUMN_PITCH * g, mSelectAreaScale * HexGeometry::ROW_PITCH * v};
    for (size_t p = 0; p < roundTrans->ChildCount(); ++p) {
        Node* piece = roundTrans->Child(p);
        Vec2 pos = frame->WorldToLocal(piece->WorldPosition().XY()) + shift;
        Vec2 world = frame->LocalToWorld(pos);
        piece->SetWorldPosition({world.x, world.y, 0});
        piece->localPosition.z = 0;
    }
}

// The list must not be empty, because the first group is read unchecked. That group holds the
// smallest x, and the lowest cell in it is returned.
Vec3 ZRKLevelGenerator::GetLeftBottomPos(const std::vector<Vec3>& posList) {
    std::map<int, std::vector<Vec3>> groups;
    for (const Vec3& p : posList) groups[static_cast<int>(p.x)].push_back(p);
    const auto& first = groups.begin()->second;
    return *std::min_element(first.begin(), first.end(), [](Vec3 a, Vec3 b) { return a.y < b.y; });
}

// Walks around the outside of the piece corner by corner, changing over to a neighbouring cell
// wherever one adjoins, until it is back at its starting corner. The points are in the piece's
// local space; a piece without cells gives an empty path.
std::vector<Vec2> ZRKLevelGenerator::GetColliderPathPoint(Node* trans, float radius) {
    struct Box {
        Vec3 centre;
        float l, r, b, t;
    };
    std::vector<Box> boxes;
    std::vector<Vec3> centres;
    for (size_t i = 0; i < trans->ChildCount(); ++i) {
        Node* cell = trans->Child(i);
        Vec3 p = cell->localPosition;
        float w = EditorCell::BG_WIDTH, h = EditorCell::BG_HEIGHT;
        if (Node* bg = cell->Find("Bg"))
            if (auto* sprite = bg->GetComponent<platform::Sprite>())
                w = std::trunc(sprite->width), h = std::trunc(sprite->height);
        boxes.push_back({p, p.x - w / 2, p.x + w / 2, p.y - h / 2, p.y + h / 2});
        centres.push_back(p);
    }
    std::vector<Vec2> out;
    if (boxes.empty()) return out;
    // Compares squared distances, so the limit stands for 0.00001 units. Corners computed from
    // different cell centres need not be bit-equal.
    auto same = [](Vec3 a, Vec3 b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) < 1e-10f; };
    std::vector<Vec3> points;
    auto append = [&](Vec3 p) {
        if (std::find(points.begin(), points.end(), p) == points.end()) points.push_back(p);
    };
    auto V = GetHexagonPoint(GetLeftBottomPos(centres), radius);
    // The walk ends on returning to this corner, so it has to lie on the outline; that is why it
    // starts from an outermost cell, the lowest of the leftmost column.
    const Vec3 S = V[2];
    points.push_back(S);
    int m = 2, k = 3;
    Vec3 target = V[3];
    bool keepGoing = true, stop = false;
    for (int pass = 1; !stop && keepGoing && !same(target, S); ++pass) {
        // Guards against a walk that never closes. The points gathered so far are still returned.
        if (pass == 2000) {
            ZRKTools::LogError("MaxLoop 2000");
            break;
        }
        for (int edge = 0; edge < 6; ++edge) {
            Vec3 dir = V[k] - V[m];
            float len = std::hypot(dir.x, dir.y);
            // A hexagon's side equals its radius, so two radii along the edge from its first
            // corner reach the centre of the neighbour across the next edge. With radius 1 and the
            // edge from (1, 0) to (0.5, 0.866), the probe is (0, 1.732), exactly that neighbour's
            // centre.
            Vec3 probe = V[m] + dir * (radius * 2 / len);
            auto hit = std::find_if(boxes.begin(), boxes.end(), [&](const Box& b) {
                return probe.x >= b.l && probe.x <= b.r && probe.y >= b.b && probe.y <= b.t;
            });
            if (hit != boxes.end()) {
                V = GetHexagonPoint(hit->centre, radius);
                // In the neighbour's numbering the corner just reached has an index one lower than
                // the edge's first corner, so the walk goes on from the same point: from edge 0-1
                // it continues at the neighbour's corner 5 towards its corner 0.
                m = m == 0 ? 5 : m - 1;
                k = (m + 1) % 6;
                append(V[m]);
                target = V[k];
                keepGoing = !same(target, S);
                break;
            }
            // No neighbour there, so the corner belongs to the outline and the walk turns to this
            // cell's next edge. A single cell adds corners 3, 4, 5, 0 and 1 after the starting
            // corner 2 and then stops.
            append(V[k]);
            int n = (k + 1) % 6;
            target = V[n];
            if (same(target, S)) {
                stop = true;
                break;
            }
            m = k;
            k = n;
        }
    }
    for (const Vec3& p : points) out.push_back(p.XY());
    return out;
}

// The bottom centre of the piece: halfway between the outermost cell centres, and one outer radius
// below the lowest centre.
Vec3 ZRKLevelGenerator::GetPieceOffset(Node* pieceTrans) {
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f;
    for (size_t i = 0; i < pieceTrans->ChildCount(); ++i) {
        Vec3 p = pieceTrans->Child(i)->localPosition;
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y);
    }
    // An empty piece has only the starting bounds, which must not enter the result.
    if (pieceTrans->ChildCount() == 0) return {};
    return {minX + (maxX - minX) / 2, minY - HexGeometry::OUTER_RADIUS, 0};
}

// Moves each piece's origin to its bottom centre while the cells stay where they are. The scale
// must match the pieces' own: at 0.5, an offset of 40 moves the cells back by 40 local units,
// which is 20 outside, and the piece forward by 20.
void ZRKLevelGenerator::MoveOrgPoint2BottomCenter(Node* roundTrans, float scale) {
    for (size_t p = 0; p < roundTrans->ChildCount(); ++p) {
        Node* piece = roundTrans->Child(p);
        Vec3 o = GetPieceOffset(piece);
        for (size_t i = 0; i < piece->ChildCount(); ++i)
            piece->Child(i)->localPosition = piece->Child(i)->localPosition - o;
        piece->localPosition = piece->localPosition + o * scale;
        // The cells now have new local positions, so the old outline would be displaced.
        SetPieceOutline(piece);
    }
}

// Rebuilds the tray copy of the rounds and places each one: side by side in one centred row if it
// fits, otherwise packed from the left with the remaining pieces fitted into gaps. All rounds end
// up inactive.
void ZRKLevelGenerator::LayoutSelectArea(int maxRow, int maxCol) {
    Node* panel = EditorRoot();
    Node* roundRoot = panel ? panel->Find("RoundRoot") : nullptr;
    Node* slotRoot = panel ? panel->Find("SelectArea/Slot") : nullptr;
    if (!roundRoot || !slotRoot) {
        ZRKTools::LogError("errrrrrrrr");
        return;
    }
    // Removed at once, so that a search by name finds the new copy and not the old one.
    if (Node* old = panel->Find("Layout")) old->Parent()->DestroyChildNow(old);
    Node* layout = SceneCopy::Copy(roundRoot, roundRoot->Parent());
    layout->SetName("Layout");
    const std::vector<Vec3> slots = SlotPositions(slotRoot);

    for (size_t r = 0; r < layout->ChildCount(); ++r) {
        Node* round = layout->Child(r);
        std::vector<int> used;
        std::vector<LayoutPieceInfo> pieces;
        // Starts at -1 to cancel the gap counted after the last piece: pieces of 3 and 4 columns
        // give -1 + 4 + 5 = 8, that is 3 + 1 + 4.
        int width = -1;
        for (size_t p = 0; p < round->ChildCount(); ++p) {
            pieces.push_back(MeasurePiece(round->Child(p), static_cast<int>(p)));
            width += pieces.back().ColCount + 1;
        }
        if (width <= maxCol) {
            // For a width of 8 in 18 columns the row begins at column 5: a piece of 3 takes
            // columns 5 to 7, column 8 stays free, and the next begins at 9.
            int d = static_cast<int>(std::floor((maxCol - width) * 0.5));
            for (const LayoutPieceInfo& info : pieces) {
                // The anchor is the lowest cell, so its column within the piece is added to the
                // piece's left edge.
                if (!PlacePiece2SelectArea(slotRoot, info, d + info.MinYInfo.first, (maxRow - info.RowCount) / 2, slots,
                                           used))
                    ZRKTools::Log("fuck ~  shenmegui");
                d += info.ColCount + 1;
            }
            round->SetActive(false);
            continue;
        }
        // Exact float keys work here because the candidates looked up later are unchanged copies
        // of these same slot positions.
        std::map<std::pair<float, float>, std::pair<int, int>> slotCell;  // position -> row, column
        for (size_t i = 0; i < slots.size(); ++i)
            slotCell[{slots[i].x, slots[i].y}] = {static_cast<int>(i % mSelectAreaRow),
                                                  static_cast<int>(i / mSelectAreaRow)};
        // Taller pieces go first, while the grid is still empty; pieces of equal height keep their
        // order.
        std::stable_sort(pieces.begin(), pieces.end(),
                         [](const LayoutPieceInfo& a, const LayoutPieceInfo& b) { return a.RowCount > b.RowCount; });
        auto freeCandidates = [&] {
            std::vector<Vec3> empty;
            for (size_t i = 0; i < slots.size(); ++i)
                if (!Has(used, static_cast<int>(i))) empty.push_back(slots[i]);
            return GetAvailabelEmptySlot(empty);
        };
        int s = 0;
        bool overflow = false, haveCandidates = false;
        std::vector<Vec3> candidates;
        for (const LayoutPieceInfo& info : pieces) {
            // Packs along the bottom row until a piece no longer fits. From then on the remaining
            // pieces go through the candidates, even one narrow enough for the space left over.
            if (!overflow && s + info.ColCount <= maxCol) {
                if (!PlacePiece2SelectArea(slotRoot, info, s + info.MinYInfo.first, 0, slots, used))
                    ZRKTools::Log("Place Error ! that is impossible!!");
                s += info.ColCount + 1;
                continue;
            }
            overflow = true;
            // Computed when the first piece overflows, and again after each successful placement,
            // as that takes slots. A failed attempt gives its slots back, so the list stays valid.
            if (!haveCandidates) candidates = freeCandidates(), haveCandidates = true;
            bool placed = false;
            for (const Vec3& c : candidates) {
                auto [row, col] = slotCell[{c.x, c.y}];
                if (PlacePiece2SelectArea(slotRoot, info, col, row, slots, used)) {
                    placed = true;
                    break;
                }
            }
            if (placed) {
                candidates = freeCandidates();
            } else {
                ZRKTools::Log(round->Name() + " place failed~~~~");
                // The exporter skips rounds of this name. The loop still tries the remaining
                // pieces, but the round stays failed.
                round->SetName("fail");
                round->SetActive(false);
            }
        }
        // The active state doubles as the success mark: a failed round was switched off above and
        // is not centred.
        if (round->ActiveSelf()) MakeCenter(round);
        round->SetActive(false);
    }
}
