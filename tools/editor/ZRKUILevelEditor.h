#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Task.h"
#include "tools/LevelGenParam.h"
#include "tools/ZRKLevelGenerator.h"
#include "ui/ZRKUI.h"

namespace platform {
class Node;
class EventListener;
}  // namespace platform
class EditorInput;

// The makers' workbench: boards drawn or generated on the frame lattice, rounds cut, laid out
// in the tray and finished by hand (obstacles, interference pieces, hand-made rounds), and
// everything exported into the working area. The screen's root is "Panel", where the
// generator, the layout and the exporters find the scene.
class ZRKUILevelEditor : public ZRKUI {
public:
    static constexpr const char* kClassName = "ZRKUILevelEditor";
    // Holds the working area ("EditorSetting/", "orgData/"); empty: two folders above the data.
    static inline std::string sWorkFolder;

    void OnInit() override;
    void OnUnInit() override;

    // ---- board panel ----
    void OnMapGenBtnClick();
    void GenMap(int minRow, int maxRow, int minCol, int maxCol);
    void OnStateBtnClick(int hexaType);
    void OnExportMapBtnClick();
    void OnLoadMapBtnClick();
    void OnMapFrameClick(platform::Node* frameCell);
    void OnMapHexaClick(platform::Node* mapCell);
    bool LoadMap(const std::string& mapFile);

    // ---- piece panel, rounds ----
    void OnGenRoundBtnClick();
    void OnLayoutBtnClick();
    void OnExportRoundBtnClick();
    void OnInterBtnClick();
    void AddRoundBtn(const std::string& name);
    void AddRoundClick(platform::Node* roundTrans);
    void OnRoundBtnClick(const std::string& name);
    bool LoadRound(const std::string& roundFile);

    // ---- batch, adjust, pack ----
    void OnBatchStartBtnClick();
    void OnAdjustLoadBtnClick();
    void OnAdjustExportBtnClick();
    void OnExportConfigBtnClick();

    // ---- obstacles ----
    void OnRoundHexaClick(platform::Node* roundHexa);
    void OnObstacleBtnClick();
    void Recover(platform::Node* hexa);

    // ---- interference pieces ----
    void OnNewInterBtnClick();
    void OnFinishInterBtnClick();
    void OnSelectAreaHexaClick(platform::Node* slot);
    void OnInterHexaClick(platform::Node* hexa);
    void AddInterfrencePiece(const std::string& piecePos, const std::string& pieceScale, const std::string& hexaPos,
                             const std::string& pieceName, platform::Node* roundTrans);

    // ---- hand-made rounds ----
    void OnManualBtnClick();
    void RecoverManualNode();
    void OnNewPieceBtnClick();
    void OnManualPieceBtnClick(platform::Node* button);
    void OnDelPieceBtnClick();
    void OnNormalClickBtnClick();
    void OnManualFinishBtnClick();
    void OnManualLoadBtnClick();
    void OnManualExportBtnClick();
    void OnManualEncodeBtnClick();

    int mHexaState = 1;  // a HexagonType: 1 normal, 2 fixed, 3 fill twice, 4 black hole
    std::string mExportMapName;
    platform::Node* mCurObstacleHexa = nullptr;
    platform::Node* mInterfrencePieceTrans = nullptr;
    int mCurManualRound = 0;
    int mCurManualPiece = 0;
    bool mManualClickNormal = true;

    ZRKLevelGenerator& Generator() { return *mGenerator; }

private:
    platform::Node* Child(const std::string& path);
    static platform::EventListener* Listener(platform::Node* node);
    EditorInput* Input(const std::string& path);
    std::string Field(const std::string& path);
    void SetLabel(const std::string& path, const std::string& text);
    void Tips(const std::string& text) { SetLabel("Tips/Status", text); }
    void State(const std::string& text) { SetLabel("Status/Status", text); }
    void ShowStateLabel();
    void Toggle(const std::string& path, bool show);
    void WireButton(const std::string& path, void (ZRKUILevelEditor::*handler)());
    void WireCellClick(platform::Node* cell, const std::function<void(platform::Node*)>& handler);

    // Empties "MapRoot" (board and frame), the rounds, "Layout" and the round buttons.
    void ClearBoard();
    void ClearRounds();
    void ClearRoundButtons();
    platform::Node* AddMapHexa(platform::Vec3 worldPos, const std::string& name, int hexaType);
    bool ReadGenParam(const std::string& panel, LevelGenParam& param);
    platform::Task CoExportMap(bool fromPanel);
    platform::Task CoBatchGenMap(int genCount, int minRow, int maxRow, int minCol, int maxCol);
    platform::Task CoExportRounds(std::string folder, std::string exportName);
    platform::Task CoStartBatch(LevelGenParam param, std::string settingRootPath, std::string dirName);
    platform::Task CoActivateManualRound();
    // Writes the board file and its screenshot into `folder`, replacing it whole.
    platform::Task CoWriteBoardFolder(std::string folder, bool* ok);
    void ShowObstacleTips(platform::Node* hexa, std::vector<int>& candidates);
    void AddManualHexa(platform::Node* mapCell);
    void RepositionTable(const std::string& path);
    platform::Node* ManualRound();
    std::vector<platform::Node*> ActivePieceButtons();
    void SelectPieceButton(platform::Node* button);
    bool BoardEmpty();
    // Whether an interference piece is under construction; says so.
    bool InterferenceOpen();

    std::unique_ptr<ZRKLevelGenerator> mGenerator;
};
