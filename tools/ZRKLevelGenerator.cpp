/*
 * Cuts a board's cells into random connected pieces and shows the cuts as scene nodes. CutRounds
 * repeats TryCut until enough rounds exist or the time is spent. One attempt draws the piece count
 * and families, hands out spare cells, builds a shuffled neighbour table, then takes a base shape
 * for each piece and grows it. Cells are indices into the position list, and usedFlag records
 * those taken during the attempt, so no two pieces share one. A failed attempt is dropped whole,
 * and ShowRound needs the node list in the same order as the positions.
 */
#include "tools/ZRKLevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/ZRKTools.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"
#include "tools/PieceTypeInfo.h"
#include "tools/PieceWeight.h"
#include "tools/SceneCopy.h"
#include "tools/ZRKHexaRecorder.h"

namespace {

using Vec3 = platform::Vec3;

constexpr int ROUND_LAYER = 5;
// Bounds both the passes that hand out spare cells and the tries for each added cell, so an
// impossible draw ends in failure instead of a hang.
constexpr int MAX_TRIES = 100;

bool Contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

void RemoveValue(std::vector<int>& list, int v) {
    auto it = std::find(list.begin(), list.end(), v);
    if (it != list.end()) list.erase(it);
}

float Distance2D(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The drawn pieces by family, families in the order they were first drawn.
struct DrawnTypes {
    std::vector<PieceFamily> order;
    std::map<PieceFamily, std::vector<PieceTypeInfo>> lists;
};

// Weighted draw over entries in order: r in [1, total + 1), first running total >= r.
template <typename T, typename W>
const T* DrawWeighted(ToolRandom& random, const std::vector<T>& entries, W weightOf, int total) {
    // With weights 2, 0, 3 the total is 5: r of 1 or 2 picks the first entry, 3 to 5 the third,
    // and the zero weight is never reached. The given total must equal the sum of the weights, or
    // the odds shift.
    int r = random.Range(1, total + 1);
    int sum = 0;
    for (const T& e : entries) {
        sum += weightOf(e);
        if (sum >= r) return &e;
    }
    return nullptr;
}

// Draws the pieces with repetition and takes their base sizes off `remain`. That can fall below
// zero when the pieces need more cells than the board has. From here on, `remain` plus the
// HexaCount of all drawn pieces equals the number of board cells.
void DrawTypes(ToolRandom& random, const LevelGenParam& param, int pieceCount, DrawnTypes& drawn, int& remain,
               int& drawnWeight) {
    std::vector<PieceTypeInfo> types;
    int total = 0;
    for (PieceFamily f : PIECE_FAMILIES) {
        types.push_back({f, BaseSize(f), param.PieceTypeWeight(f)});
        total += param.PieceTypeWeight(f);
    }
    for (int i = 0; i < pieceCount; ++i) {
        const PieceTypeInfo* chosen = total > 0
                                          ? DrawWeighted(
                                                random, types, [](const PieceTypeInfo& e) { return e.Weight; }, total)
                                          : nullptr;
        ZRKTools::Assert(chosen != nullptr);
        auto [it, isNew] = drawn.lists.try_emplace(chosen->Type);
        it->second.push_back(*chosen);
        // A family's weight is added once, however many pieces it has, because DistributeSpare
        // draws among families and not among pieces.
        if (isNew) {
            drawn.order.push_back(chosen->Type);
            drawnWeight += chosen->Weight;
        }
        remain -= BaseSize(chosen->Type);
    }
}

// Hands the cells left over after the base sizes to growable pieces, family by family.
bool DistributeSpare(ToolRandom& random, const LevelGenParam& param, DrawnTypes& drawn, int& remain, int drawnWeight) {
    // Each pass draws a family and gives one cell to each of its pieces still below base size plus
    // PieceDeviation. With 3 spare cells, two chains and a deviation of 1, the first pass leaves 1
    // cell; without another growable family the remaining passes change nothing and the result is
    // false.
    for (int pass = 0; pass < MAX_TRIES && remain >= 1; ++pass) {
        const PieceFamily* type = DrawWeighted(
            random, drawn.order, [&](PieceFamily f) { return drawn.lists[f].front().Weight; }, drawnWeight);
        if (!type) continue;
        for (PieceTypeInfo& e : drawn.lists[*type]) {
            if (e.Type != PieceFamily::Single && e.HexaCount + 1 <= BaseSize(e.Type) + param.PieceDeviation) {
                ++e.HexaCount;
                if (--remain == 0) break;
            }
        }
    }
    return remain < 1;
}

bool HasHead(PieceFamily f) { return f == PieceFamily::CellAndTriangle || f == PieceFamily::PairAndTriangle; }

// `cells` refers to the caller's list, so the rules in MayJoin see each added cell at once.
struct GrowingPiece {
    PieceFamily type;
    std::vector<int>& cells;
    std::vector<int> head, triangle;  // the two parts of the families with a head
};

// Whether candidate c may join the piece through `key`, by the piece's type and key's part.
bool MayJoin(const GrowingPiece& p, int key, bool inHead, int c, const ZRKLevelGenerator::AdjacencyMap& adj) {
    auto lists = [&](int member) { return Contains(adj[member], c); };
    // The candidate may touch no listed cell except key, which keeps a chain from closing into a
    // clump.
    auto noOtherLists = [&](const std::vector<int>& cells) {
        for (int m : cells)
            if (m != key && lists(m)) return false;
        return true;
    };
    // Touching exactly two cells of the triangle part fills a notch along its edge; one contact
    // would leave a tail.
    auto triangleRule = [&] {
        if (adj[c].size() < 2) return false;
        int n = 0;
        for (int m : p.triangle) n += lists(m) ? 1 : 0;
        return n == 2;
    };
    switch (p.type) {
    case PieceFamily::Chain:
        return noOtherLists(p.cells);
    case PieceFamily::Triangle: {
        if (adj[c].size() < 2) return false;
        int n = 0;
        for (int nb : adj[c]) n += Contains(p.cells, nb) ? 1 : 0;
        return n == 2;
    }
    case PieceFamily::CellAndTriangle:
        if (!inHead) return triangleRule();
        for (int a : p.head)
            for (int nb : adj[a])
                if (Contains(p.cells, nb) && adj[nb].size() == 1) return true;
        return false;
    case PieceFamily::PairAndTriangle:
        return inHead ? noOtherLists(p.head) : triangleRule();
    case PieceFamily::Single:
        break;
    }
    return false;
}

// Grows a cut piece by `remain` cells; the families with a head grow their two parts apart.
bool GrowPiece(ToolRandom& random, PieceFamily type, int remain, std::vector<int>& cells, std::vector<int>& usedFlag,
               const ZRKLevelGenerator::AdjacencyMap& adj) {
    GrowingPiece p{type, cells, {}, {}};
    if (HasHead(type)) {
        // FindPieceBlock puts the head cells first, one for CellAndTriangle and two for
        // PairAndTriangle. This split relies on that order.
        std::ptrdiff_t headSize = type == PieceFamily::CellAndTriangle ? 1 : 2;
        ZRKTools::Assert(cells.size() >= static_cast<size_t>(BaseSize(type)));
        p.head.assign(cells.begin(), cells.begin() + headSize);
        p.triangle.assign(cells.begin() + headSize, cells.end());
    }
    for (int added = 0; added < remain; ++added) {
        bool grown = false;
        for (int tryCount = 0; tryCount < MAX_TRIES && !grown; ++tryCount) {
            // A random member is tried as the place to grow from, and its first fitting neighbour
            // is taken. The neighbour lists are shuffled, so the first fit still varies.
            int key = cells[random.Range(0, static_cast<int>(cells.size()))];
            bool inHead = Contains(p.head, key);
            for (int c : adj[key]) {
                if (Contains(usedFlag, c) || !MayJoin(p, key, inHead, c, adj)) continue;
                usedFlag.push_back(c);
                cells.push_back(c);
                if (HasHead(type)) (inHead ? p.head : p.triangle).push_back(c);
                grown = true;
                break;
            }
        }
        // Cells added so far stay in both lists, so the caller has to give up the whole cut.
        if (!grown) return false;
    }
    return true;
}

const platform::Color PIECE_COLORS[12] = {
    {1, 0, 0, 1},
    {0, 1, 0, 1},
    {0, 0, 1, 1},
    {1, 0.92156863f, 0.015686275f, 1},  // the engine's standard yellow
    {180 / 255.f, 0, 1, 1},
    {0, 1, 1, 1},
    {0, 0, 0, 1},
    {1, 110 / 255.f, 0, 1},
    {1, 100 / 255.f, 150 / 255.f, 1},
    {175 / 255.f, 100 / 255.f, 150 / 255.f, 1},
    {25 / 255.f, 100 / 255.f, 40 / 255.f, 1},
    {100 / 255.f, 0, 0, 1},
};

void SetLayerDeep(platform::Node* node, int layer) {
    node->SetLayer(layer);
    for (size_t i = 0; i < node->ChildCount(); ++i) SetLayerDeep(node->Child(i), layer);
}

// Unlike a normal type, a missing recorder rules the cell out.
bool IsNormalCell(const platform::Node* cell) {
    auto* rec = cell->GetComponent<ZRKHexaRecorder>();
    return rec && rec->mType == 1;
}

// The board's normal cells in child order, with their local positions.
void CollectNormalCells(platform::Node* map, std::vector<platform::Node*>& cells, std::vector<Vec3>& pos) {
    for (size_t i = 0; i < map->ChildCount(); ++i) {
        if (!IsNormalCell(map->Child(i))) continue;
        cells.push_back(map->Child(i));
        pos.push_back(map->Child(i)->localPosition);
    }
}

}  // namespace

ZRKLevelGenerator::ZRKLevelGenerator() : ZRKLevelGenerator(Options{}) {}

ZRKLevelGenerator::ZRKLevelGenerator(Options options)
    : mRandom(options.random),
      mRealtime(std::move(options.realtime)),
      mGenerateBudget(options.generateBudget),
      mAddRoundBtn(std::move(options.addRoundBtn)),
      mAddRoundClick(std::move(options.addRoundClick)),
      mEditorRoot(options.editorRoot),
      mWorkFolder(std::move(options.workFolder)) {}

// Corners of a hexagon with flat top and bottom, counter-clockwise from the upper left when y
// points up. GetHexagonMidPoingDir relies on neighbouring entries sharing an edge.
std::array<platform::Vec2, 6> ZRKLevelGenerator::GetHexagonPoint(Vec2 o, float r) {
    const float h = r * 0.8660254f;
    return {{{o.x - r / 2, o.y + h},
             {o.x - r, o.y},
             {o.x - r / 2, o.y - h},
             {o.x + r / 2, o.y - h},
             {o.x + r, o.y},
             {o.x + r / 2, o.y + h}}};
}

std::array<Vec3, 6> ZRKLevelGenerator::GetHexagonPoint(Vec3 o, float r) {
    auto p = GetHexagonPoint(o.XY(), r);
    return {{{p[0].x, p[0].y, o.z},
             {p[1].x, p[1].y, 0},
             {p[2].x, p[2].y, o.z},
             {p[3].x, p[3].y, o.z},
             {p[4].x, p[4].y, 0},
             {p[5].x, p[5].y, o.z}}};
}

// Unit vectors from the centre through the middle of each edge. The radius of 30 cancels out: the
// first two corners are (-15, 25.98) and (-30, 0), their middle is (-22.5, 12.99), and dividing by
// its length 25.98 gives (-0.866, 0.5).
std::array<Vec3, 6> ZRKLevelGenerator::GetHexagonMidPoingDir(Vec3 pos) {
    auto corners = GetHexagonPoint(pos.XY(), 30);
    std::array<Vec3, 6> dirs{};
    for (int k = 0; k < 6; ++k) {
        Vec2 mid = (corners[k] + corners[(k + 1) % 6]) * 0.5f;
        Vec2 d = mid - pos.XY();
        float len = d.Length();
        dirs[k] = {d.x / len, d.y / len, 0};
    }
    return dirs;
}

// Draws a count from 3 to 12 by weight; if all weights are zero nothing is chosen and the
// assertion fails.
int ZRKLevelGenerator::RandomPieceCount(const LevelGenParam& param) {
    std::vector<PieceWeight> weights;
    int sum = 0;
    for (int n = 3; n <= 12; ++n) {
        weights.push_back({n, param.PieceCountWeight(n)});
        sum += param.PieceCountWeight(n);
    }
    const PieceWeight* chosen = sum > 0 ? DrawWeighted(
                                              mRandom, weights, [](const PieceWeight& w) { return w.Weight; }, sum)
                                        : nullptr;
    int result = chosen ? chosen->PieceCount : 0;
    ZRKTools::Assert(result > 0);
    return result;
}

// Lists the neighbours of each cell by index, in random order. The directions depend only on the
// hexagon's shape, so those of the first cell serve for all.
ZRKLevelGenerator::AdjacencyMap ZRKLevelGenerator::BuildAdjacency(const std::vector<Vec3>& cellPos) {
    AdjacencyMap adj(cellPos.size());
    if (cellPos.empty()) return adj;
    const auto dirs = GetHexagonMidPoingDir(cellPos[0]);
    for (size_t k = 0; k < cellPos.size(); ++k) {
        std::vector<int> candidates;
        for (const Vec3& d : dirs) {
            // For a regular hexagon of outer radius 1 the neighbour's centre is 1.73 away, so 0.73
            // from this probe and within the inner radius of 0.87. The cell beyond the next edge
            // is about 1.5 from it and is not caught.
            Vec3 probe = cellPos[k] + d * HexGeometry::OUTER_RADIUS;
            for (size_t j = 0; j < cellPos.size(); ++j) {
                if (j == k || Distance2D(cellPos[j], probe) > HexGeometry::INNER_RADIUS) continue;
                // Two directions reaching one cell would make the shuffle below endless.
                ZRKTools::Assert(!Contains(candidates, static_cast<int>(j)),
                                 "Board cell at ({0},{1}) is off the hexagon lattice: a neighbour sits "
                                 "between two edge directions",
                                 cellPos[k].x, cellPos[k].y);
                candidates.push_back(static_cast<int>(j));
                break;
            }
        }
        auto& list = adj[k];
        // Draws until each candidate has been taken once. FindPieceBlock and GrowPiece use the
        // first fit in these lists, so this order is what varies the shapes.
        while (list.size() < candidates.size()) {
            int c = candidates[mRandom.Range(0, static_cast<int>(candidates.size()))];
            if (!Contains(list, c)) list.push_back(c);
        }
    }
    return adj;
}

// The first piece starts at a random cell. Later ones are looked for around the cells already
// taken, oldest first, so the pieces stay next to each other.
bool ZRKLevelGenerator::FindPiece(const AdjacencyMap& adj, std::vector<int>& usedFlag, std::vector<int>& pieceBlock,
                                  PieceFamily pieceType) {
    if (usedFlag.empty()) {
        int start = mRandom.Range(0, static_cast<int>(adj.size()));
        return FindPieceBlock(start, adj, usedFlag, pieceBlock, pieceType);
    }
    // Goes by index because the search adds to and removes from usedFlag, which would break
    // iterators.
    for (size_t i = 0; i < usedFlag.size(); ++i)
        if (FindPieceBlock(usedFlag[i], adj, usedFlag, pieceBlock, pieceType)) return true;
    return false;
}

// Builds the base shape from findIdx or one of its neighbours, with the larger families calling
// the smaller ones. On success the cells are appended to pieceBlock and marked used; on failure
// both lists hold what they held before, which lets the callers go on with the next candidate. The
// two families with a head expect an empty pieceBlock.
bool ZRKLevelGenerator::FindPieceBlock(int findIdx, const AdjacencyMap& adj, std::vector<int>& usedFlag,
                                       std::vector<int>& pieceBlock, PieceFamily pieceType) {
    std::vector<int> candidates;
    // A free findIdx is tried first; a used one only lends its neighbours.
    if (!Contains(usedFlag, findIdx)) candidates.push_back(findIdx);
    candidates.insert(candidates.end(), adj[findIdx].begin(), adj[findIdx].end());
    auto dropBlock = [&] {
        for (int cell : pieceBlock) RemoveValue(usedFlag, cell);
        pieceBlock.clear();
    };
    for (int c : candidates) {
        if (Contains(usedFlag, c)) continue;
        switch (pieceType) {
        case PieceFamily::Single:
            pieceBlock.push_back(c);
            usedFlag.push_back(c);
            return true;
        case PieceFamily::Chain:
            if (adj[c].empty()) break;
            // Marked before the inner call, so Single takes a free neighbour and not c itself. The
            // neighbour is appended first: cell 4 with free neighbour 7 gives {7, 4}.
            usedFlag.push_back(c);
            if (FindPieceBlock(c, adj, usedFlag, pieceBlock, PieceFamily::Single)) {
                pieceBlock.push_back(c);
                return true;
            }
            RemoveValue(usedFlag, c);
            break;
        case PieceFamily::Triangle: {
            if (!FindPieceBlock(c, adj, usedFlag, pieceBlock, PieceFamily::Chain)) break;
            // The last two entries are the pair just found; a head may stand before them. A free
            // cell next to both closes the triangle.
            int a = pieceBlock[pieceBlock.size() - 2], b = pieceBlock.back();
            for (int k : adj[a]) {
                if (Contains(adj[b], k) && !Contains(usedFlag, k)) {
                    usedFlag.push_back(k);
                    pieceBlock.push_back(k);
                    return true;
                }
            }
            RemoveValue(usedFlag, a);
            RemoveValue(usedFlag, b);
            // Cuts off the pair alone, so a head placed by the calling level survives.
            pieceBlock.resize(pieceBlock.size() - 2);
            break;
        }
        case PieceFamily::CellAndTriangle:
            if (!FindPieceBlock(c, adj, usedFlag, pieceBlock, PieceFamily::Single)) break;
            ZRKTools::Assert(pieceBlock.size() == 1, "shenmegui");
            // The head cell is already used, so the triangle search starts among its neighbours
            // and ends up attached to it.
            if (FindPieceBlock(pieceBlock[0], adj, usedFlag, pieceBlock, PieceFamily::Triangle)) return true;
            dropBlock();
            break;
        case PieceFamily::PairAndTriangle: {
            if (!FindPieceBlock(c, adj, usedFlag, pieceBlock, PieceFamily::Chain)) break;
            ZRKTools::Assert(pieceBlock.size() == 2, "shenmegui");
            // The triangle is searched from a free cell that touches both cells of the pair;
            // without one the pair is released and the next candidate tried.
            int first = pieceBlock[0], second = pieceBlock[1];
            int k = -1;
            for (int n : adj[first])
                if (Contains(adj[second], n) && !Contains(usedFlag, n)) {
                    k = n;
                    break;
                }
            if (k >= 0 && FindPieceBlock(k, adj, usedFlag, pieceBlock, PieceFamily::Triangle)) return true;
            dropBlock();
            break;
        }
        default:
            ZRKTools::Assert(false, "unknow Type");
        }
    }
    return false;
}

// Each cell except the last claims one unclaimed cell a row pitch away. This turns down some
// branched shapes: in a star listed as centre, x, y, z, the centre claims x, x claims the centre,
// and y finds no one left. Lists of one cell or none pass.
bool ZRKLevelGenerator::CheckPiece(const std::vector<Vec3>& cellPos, const std::vector<int>& pieceList) {
    const size_t n = pieceList.size();
    std::vector<bool> claimed(n, false);
    for (size_t i = 0; i + 1 < n; ++i) {
        bool found = false;
        for (size_t j = 0; j < n && !found; ++j) {
            if (j == i || claimed[j]) continue;
            float d = Distance2D(cellPos[pieceList[i]], cellPos[pieceList[j]]);
            if (d >= HexGeometry::ROW_PITCH - HexGeometry::EQUAL_TOLERANCE &&
                d <= HexGeometry::ROW_PITCH + HexGeometry::EQUAL_TOLERANCE)
                claimed[j] = found = true;
        }
        if (!found) return false;
    }
    return true;
}

// One attempt at a full cut. False is a normal outcome that CutRounds answers with a new attempt,
// and `cut` may then hold part of a round, so it must not be used.
bool ZRKLevelGenerator::TryCut(const std::vector<Vec3>& cellPos, const LevelGenParam& param, RoundCut& cut) {
    const int pieceCount = RandomPieceCount(param);
    const int n = static_cast<int>(cellPos.size());
    DrawnTypes drawn;
    int remain = n, drawnWeight = 0;
    DrawTypes(mRandom, param, pieceCount, drawn, remain, drawnWeight);
    // Below zero there is nothing to hand out; the pieces then want more cells than exist, and the
    // attempt fails when the board runs out.
    if (remain >= 1 && !DistributeSpare(mRandom, param, drawn, remain, drawnWeight)) return false;

    const AdjacencyMap adj = BuildAdjacency(cellPos);
    std::vector<int> usedFlag;
    cut.clear();
    for (PieceFamily type : drawn.order) {
        for (const PieceTypeInfo& info : drawn.lists[type]) {
            std::vector<int> piece;
            if (!FindPiece(adj, usedFlag, piece, type)) return false;
            // The base shape comes first and the spare cells are grown onto it; the shape check
            // runs just for grown pieces.
            int grow = info.HexaCount - static_cast<int>(piece.size());
            if (type == PieceFamily::Single) ZRKTools::Assert(grow == 0, "类型0只有一块");
            if (grow > 0 && (!GrowPiece(mRandom, type, grow, piece, usedFlag, adj) || !CheckPiece(cellPos, piece)))
                return false;
            cut.push_back(std::move(piece));
        }
    }
    return true;
}

// Returns the number of rounds cut and hands each to onRound as soon as it is found. A MaxRound of
// zero or less, or a board that is too small, gives 0 without an attempt.
int ZRKLevelGenerator::CutRounds(const std::vector<Vec3>& cellPos, const LevelGenParam& param,
                                 const std::function<void(RoundCut&)>& onRound) {
    if (param.MaxRound <= 0) return 0;
    // A board smaller than the smallest weighted piece count could only time out.
    int minPieces = 0;
    for (int p = 3; p <= 12 && !minPieces; ++p)
        if (param.PieceCountWeight(p) > 0) minPieces = p;
    if (minPieces > 0 && static_cast<int>(cellPos.size()) < minPieces) {
        ZRKTools::LogError("地图太小，至少需要{0}个六边形", minPieces);
        return 0;
    }
    const float start = Realtime();
    int success = 0;
    while (success < param.MaxRound) {
        RoundCut cut;
        if (TryCut(cellPos, param, cut)) {
            ++success;
            onRound(cut);
        }
        // Checked after each attempt, so at least one is made even with no budget, and a round
        // finished late still counts. A running attempt is not interrupted.
        if (Realtime() - start > mGenerateBudget) {
            ZRKTools::Log("只成功生成了{0}个Round", success);
            break;
        }
    }
    return success;
}

// With a clock function supplied, the engine is not asked for the time.
float ZRKLevelGenerator::Realtime() const {
    return mRealtime ? mRealtime() : platform::Engine::Get().GetClock().RealtimeSinceStartup();
}

// Colours repeat after twelve pieces: ordinal 13 gets entry 1. The ordinal must not be negative.
platform::Color ZRKLevelGenerator::PieceColor(int ordinal) { return PIECE_COLORS[ordinal % 12]; }

// Builds one node per piece under a new round node. The numbers in `cut` index normalCells, so
// that list must be the one whose positions were cut. Piece nodes are named from 1, while the
// labels show the ordinal from 0.
platform::Node* ZRKLevelGenerator::ShowRound(Node* roundRoot, const std::vector<Node*>& normalCells,
                                             const RoundCut& cut) {
    Node* round = roundRoot->AddChild("Round" + std::to_string(roundRoot->ChildCount() + 1));
    round->AddComponent<platform::Panel>()->depth = 2;
    for (size_t ordinal = 0; ordinal < cut.size(); ++ordinal) {
        Node* piece = round->AddChild(std::to_string(ordinal + 1));
        for (int idx : cut[ordinal]) {
            Node* cell = normalCells[idx];
            Node* copy = SceneCopy::Copy(cell, piece);
            // The copy has a new parent, so its place on the board has to be set again in world
            // terms.
            copy->SetWorldPosition(cell->WorldPosition());
            copy->localScale = {1, 1, 1};
            if (auto* bg = copy->Find("Bg")) {
                if (auto* sprite = bg->GetComponent<platform::Sprite>()) {
                    sprite->spriteName = "HexaMap_2";
                    sprite->color = PieceColor(static_cast<int>(ordinal));
                }
            }
            if (auto* label = copy->Find("Label")) {
                label->SetActive(true);
                if (auto* text = label->GetComponent<platform::Label>()) text->text = std::to_string(ordinal);
            }
            if (auto* collider = copy->Find("Collider"))
                if (auto* widget = collider->GetComponent<platform::Widget>()) widget->depth += 1;
        }
    }
    // Done after all copies exist, since each brings the layer of its source cell along. The
    // callback follows last and receives the finished round.
    SetLayerDeep(round, ROUND_LAYER);
    if (mAddRoundClick) mAddRoundClick(round);
    return round;
}

// Makes a single attempt, so false can mean a missing map or just an unlucky cut.
bool ZRKLevelGenerator::TryGenerateRound(Node* root, const LevelGenParam& param) {
    Node* map = root->Find("MapRoot/Map");
    Node* roundRoot = root->Find("RoundRoot");
    if (!map || !roundRoot) {
        ZRKTools::LogError("请先生成地图");
        return false;
    }
    std::vector<Node*> cells;
    std::vector<Vec3> pos;
    CollectNormalCells(map, cells, pos);
    RoundCut cut;
    if (!TryCut(pos, param, cut)) return false;
    ShowRound(roundRoot, cells, cut);
    return true;
}

int ZRKLevelGenerator::GenerateRound(Node* root, const LevelGenParam& param, bool showRoundBtn) {
    Node* map = root->Find("MapRoot/Map");
    Node* roundRoot = root->Find("RoundRoot");
    if (!map || !roundRoot) {
        ZRKTools::LogError("请先生成地图");
        return 0;
    }
    std::vector<Node*> cells;
    std::vector<Vec3> pos;
    CollectNormalCells(map, cells, pos);
    int count = 0;
    // Rounds are shown while the cutting goes on, so those found before the budget ends remain in
    // the scene.
    return CutRounds(pos, param, [&](RoundCut& cut) {
        ShowRound(roundRoot, cells, cut);
        ++count;
        if (showRoundBtn && mAddRoundBtn) mAddRoundBtn("Round" + std::to_string(count));
    });
}
