#pragma once
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Task.h"
#include "tools/LayoutPieceInfo.h"
#include "tools/LevelGenParam.h"

namespace platform { class Node; }

// The makers' round generator, tray layout and exporters. Everything works on the editor
// scene: "MapRoot/Map" (board cells), "MapRoot/FrameRoot", "RoundRoot" (board-side rounds),
// "Layout" (tray-side copy) and "SelectArea/Slot" (the tray's slot grid) below the root "Panel".
class ZRKLevelGenerator {
public:
    using Node = platform::Node;
    using Vec2 = platform::Vec2;
    using Vec3 = platform::Vec3;
    // Normal-cell index -> its neighbours' indices, each list in random order.
    using AdjacencyMap = std::vector<std::vector<int>>;
    // One cut: pieces in cut order, each the normal-cell indices in the order they joined it.
    using RoundCut = std::vector<std::vector<int>>;

    // ---- round generation ----
    static int GenerateRound(Node* root, const LevelGenParam& param, bool showRoundBtn);
    static bool TryGenerateRound(Node* root, const LevelGenParam& param);
    static int RandomPieceCount(const LevelGenParam& param);
    static bool FindPiece(const AdjacencyMap& adjacencyPtDic, std::vector<int>& usedFlag,
                          std::vector<int>& pieceBlock, int pieceType);
    static bool FindPieceBlock(int findIdx, const AdjacencyMap& adjacencyPtDic, std::vector<int>& usedFlag,
                               std::vector<int>& pieceBlock, int pieceType);
    // cellPos: local positions of the normal cells under the board node.
    static bool CheckPiece(const std::vector<Vec3>& cellPos, const std::vector<int>& pieceList);
    static std::array<Vec2, 6> GetHexagonPoint(Vec2 orgPos, float radius);
    static std::array<Vec3, 6> GetHexagonPoint(Vec3 orgPos, float radius);
    static std::array<Vec3, 6> GetHexagonMidPoingDir(Vec3 pos);

    // The scene-free core: one attempt over the normal cells' positions; false when it failed.
    static bool TryCut(const std::vector<Vec3>& cellPos, const LevelGenParam& param, RoundCut& cut);
    // Attempts until MaxRound cuts were made or the time budget ran out; onRound receives each.
    static int CutRounds(const std::vector<Vec3>& cellPos, const LevelGenParam& param,
                         const std::function<void(RoundCut&)>& onRound);
    static AdjacencyMap BuildAdjacency(const std::vector<Vec3>& cellPos);
    // Builds the round node of a cut below "RoundRoot"; normalCells are the cut's cell nodes.
    static Node* ShowRound(Node* roundRoot, const std::vector<Node*>& normalCells, const RoundCut& cut);
    static platform::Color PieceColor(int ordinal);

    // Editor hooks: a round button for each new round, the click wiring of a round's cells.
    static inline std::function<void(const std::string&)> sAddRoundBtn;
    static inline std::function<void(Node*)> sAddRoundClick;
    // Real seconds since start-up; the engine clock unless replaced.
    static inline std::function<float()> sRealtime;
    static inline float sGenerateBudget = 30.f;

    // ---- tray layout ----
    static constexpr int mSelectAreaRow = 6;
    static constexpr int mSelectAreaCol = 18;
    static constexpr float mSelectAreaScale = 0.56f;

    static void GenerateSelectArea(Node* area, const std::function<void(Node*)>& clickDel);
    static void LayoutSelectArea(int maxRow, int maxCol);
    static void LayoutSelectArea(Node* panel, int maxRow, int maxCol);
    static bool PlacePiece2SelectArea(Node* areaRoot, const LayoutPieceInfo& pieceInfo, int mapCol, int mapRow,
                                      const std::vector<Vec3>& areaPosList, std::vector<int>& usedPosList);
    static std::vector<Vec3> GetAvailabelEmptySlot(std::vector<Vec3>& emptySlotList);
    static void MakeCenter(Node* roundTrans);
    static std::vector<Vec2> GetColliderPathPoint(Node* trans, float radius);
    static Vec3 GetLeftBottomPos(const std::vector<Vec3>& posList);
    static Vec3 GetPieceOffset(Node* pieceTrans);
    static void MoveOrgPoint2BottomCenter(Node* roundTrans, float scale);
    static LayoutPieceInfo MeasurePiece(Node* pieceTrans, int pieceIdx);
    static std::vector<Vec3> SlotPositions(Node* slotRoot);

    // ---- export ----
    static bool ExportMapSetting(const std::string& exportPath, const std::string& mapName);
    static bool ExportMapSetting(Node* panel, const std::string& exportPath, const std::string& mapName);
    static bool ExportRoundSetting(const std::string& exportPath, const std::string& exportName);
    static platform::Task CoExportRoundWithScreenshot(Node* roundRoot, Node* layoutTrans, std::string exportPath,
                                                      std::string exportName);
    static bool ExportRoundByName(const std::string& exportPath, const std::string& roundName, int roundId,
                                  const std::string& exportName);
    static bool ExportRoundByName(Node* panel, const std::string& exportPath, const std::string& roundName,
                                  int roundId, const std::string& exportName);
    static Node* FindMapHexa(Node* mapTrans, Node* roundHexa);
    static const std::string& MapExportPath();
    static const std::string& ExportRootPath();
    // The editor root "Panel" the parameterless operations work on (the scene's, unless set).
    static Node* EditorRoot();
    static inline Node* sEditorRoot = nullptr;

private:
    static inline std::string mMapExportPath;
    static inline std::string mExportRootPath;
};
