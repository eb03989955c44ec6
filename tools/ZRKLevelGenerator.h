#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Task.h"
#include "puzzle/HexGeometry.h"
#include "tools/LayoutPieceInfo.h"
#include "tools/LevelGenParam.h"
#include "tools/PieceFamily.h"
#include "tools/ToolRandom.h"

namespace platform {
class Node;
}

// The makers' round generator, tray layout and exporters. Everything works on the editor
// scene: "MapRoot/Map" (board cells), "MapRoot/FrameRoot", "RoundRoot" (board-side rounds),
// "Layout" (tray-side copy) and "SelectArea/Slot" (the tray's slot grid) below the root "Panel".
// A generator owns its random stream, clock and editor hooks, so generators run side by side;
// what needs none of them is static.
class ZRKLevelGenerator {
public:
    using Node = platform::Node;
    using Vec2 = platform::Vec2;
    using Vec3 = platform::Vec3;
    // Normal-cell index -> its neighbours' indices, each list in random order.
    using AdjacencyMap = std::vector<std::vector<int>>;
    // One cut: pieces in cut order, each the normal-cell indices in the order they joined it.
    using RoundCut = std::vector<std::vector<int>>;

    // Every field may be left out.
    struct Options {
        ToolRandom random{};                // the engine's shared generator unless seeded
        std::function<float()> realtime{};  // real seconds since start-up; the engine clock when empty
        float generateBudget = 30.f;        // seconds GenerateRound goes on trying
        std::function<void(const std::string&)> addRoundBtn{};  // a button for each new round
        std::function<void(Node*)> addRoundClick{};             // wires a new round's cells
        Node* editorRoot = nullptr;  // "Panel" of the root-less operations; the scene's when null
        std::string workFolder{};    // holds the working area; two folders above the data when empty
    };

    ZRKLevelGenerator();
    explicit ZRKLevelGenerator(Options options);

    // ---- round generation ----
    int GenerateRound(Node* root, const LevelGenParam& param, bool showRoundBtn);
    bool TryGenerateRound(Node* root, const LevelGenParam& param);
    int RandomPieceCount(const LevelGenParam& param);
    bool FindPiece(const AdjacencyMap& adjacencyPtDic, std::vector<int>& usedFlag, std::vector<int>& pieceBlock,
                   PieceFamily pieceType);
    static bool FindPieceBlock(int findIdx, const AdjacencyMap& adjacencyPtDic, std::vector<int>& usedFlag,
                               std::vector<int>& pieceBlock, PieceFamily pieceType);
    // cellPos: local positions of the normal cells under the board node.
    static bool CheckPiece(const std::vector<Vec3>& cellPos, const std::vector<int>& pieceList);
    static std::array<Vec2, 6> GetHexagonPoint(Vec2 orgPos, float radius);
    static std::array<Vec3, 6> GetHexagonPoint(Vec3 orgPos, float radius);
    static std::array<Vec3, 6> GetHexagonMidPoingDir(Vec3 pos);

    // The scene-free core: one attempt over the normal cells' positions; false when it failed.
    bool TryCut(const std::vector<Vec3>& cellPos, const LevelGenParam& param, RoundCut& cut);
    // Attempts until MaxRound cuts were made or the time budget ran out; onRound receives each.
    int CutRounds(const std::vector<Vec3>& cellPos, const LevelGenParam& param,
                  const std::function<void(RoundCut&)>& onRound);
    AdjacencyMap BuildAdjacency(const std::vector<Vec3>& cellPos);
    // Builds the round node of a cut below "RoundRoot"; normalCells are the cut's cell nodes.
    Node* ShowRound(Node* roundRoot, const std::vector<Node*>& normalCells, const RoundCut& cut);
    static platform::Color PieceColor(int ordinal);
    // A draw of this generator's stream in [min, max).
    int RandomRange(int min, int max) { return mRandom.Range(min, max); }

    // ---- tray layout ----
    static constexpr int mSelectAreaRow = 6;
    static constexpr int mSelectAreaCol = 18;
    static constexpr float mSelectAreaScale = HexGeometry::TRAY_SCALE;

    static void GenerateSelectArea(Node* area, const std::function<void(Node*)>& clickDel);
    void LayoutSelectArea(int maxRow, int maxCol);
    static bool PlacePiece2SelectArea(Node* areaRoot, const LayoutPieceInfo& pieceInfo, int mapCol, int mapRow,
                                      const std::vector<Vec3>& areaPosList, std::vector<int>& usedPosList);
    static std::vector<Vec3> GetAvailabelEmptySlot(std::vector<Vec3>& emptySlotList);
    static void MakeCenter(Node* roundTrans);
    // A laid-out piece: its outline collider, a widget above the slots and the snapped drag.
    static void MakeTrayPiece(Node* piece);
    static std::vector<Vec2> GetColliderPathPoint(Node* trans, float radius);
    static Vec3 GetLeftBottomPos(const std::vector<Vec3>& posList);
    static Vec3 GetPieceOffset(Node* pieceTrans);
    static void MoveOrgPoint2BottomCenter(Node* roundTrans, float scale);
    static LayoutPieceInfo MeasurePiece(Node* pieceTrans, int pieceIdx);
    static std::vector<Vec3> SlotPositions(Node* slotRoot);

    // ---- export ----
    bool ExportMapSetting(const std::string& exportPath, const std::string& mapName);
    bool ExportRoundSetting(const std::string& exportPath, const std::string& exportName);
    // Whether the scene holds rounds to export; logs why not.
    bool CheckRoundExport();
    // Needs no generator, so the task may outlive the one that started it.
    static platform::Task CoExportRoundWithScreenshot(Node* roundRoot, Node* layoutTrans, std::string exportPath,
                                                      std::string exportName);
    bool ExportRoundByName(const std::string& exportPath, const std::string& roundName, int roundId,
                           const std::string& exportName);
    static Node* FindMapHexa(Node* mapTrans, Node* roundHexa);
    const std::string& MapExportPath();
    const std::string& ExportRootPath();
    // Hand-made levels: level id + "_map.json" and level id + ".json".
    std::string OrgLevelPath() const;
    Node* EditorRoot() const;

private:
    static bool ExportRound(Node* panel, const std::string& exportPath, const std::string& roundName, int roundId,
                            const std::string& exportName);
    float Realtime() const;
    std::string WorkFolder() const;

    ToolRandom mRandom;
    std::function<float()> mRealtime;
    float mGenerateBudget;
    std::function<void(const std::string&)> mAddRoundBtn;
    std::function<void(Node*)> mAddRoundClick;
    Node* mEditorRoot;
    std::string mWorkFolder;
    std::string mMapExportPath;
    std::string mExportRootPath;
};
