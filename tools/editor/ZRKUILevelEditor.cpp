// The editor's structure, the board panel, the piece panel and round selection.
#include "tools/editor/ZRKUILevelEditor.h"

#include <charconv>
#include <filesystem>

#include "core/ZRKTools.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/ui/Collider.h"
#include "platform/ui/EventListener.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "tools/EditorScene.h"
#include "tools/SceneCopy.h"
#include "tools/ZRKHexaRecorder.h"
#include "tools/editor/EditorInput.h"
#include "tools/editor/EditorTime.h"

using platform::Node;
using platform::Vec3;

namespace {

constexpr int ROUND_BUTTONS_PER_ROW = 6;
constexpr float ROUND_BUTTON_PITCH_X = 100, ROUND_BUTTON_PITCH_Y = -46;

// Types 2, 3 and 4 read as adding a fixed point, a point repeated twice and a black hole. Type 1
// and any other value read as normal.
const char* StateText(int hexaType) {
    switch (hexaType) {
    case 2:
        return "添加固定点";
    case 3:
        return "添加重复2次的点";
    case 4:
        return "添加黑洞点";
    default:
        return "正常";
    }
}

// A whole decimal integer, blanks around it allowed.
bool ParseInt(std::string text, int& value) {
    // For text made only of blanks the search returns npos, so this erases everything and the
    // empty check below refuses it.
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    // from_chars stops at the first character it can't use, so the end pointer is compared too:
    // "12a" is refused although value already holds 12. A number too large for int is refused
    // through ec.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// ---- structure ----

Node* ZRKUILevelEditor::Child(const std::string& path) { return GetNode()->Find(path); }

platform::EventListener* ZRKUILevelEditor::Listener(Node* node) {
    ZRKTools::Assert(node != nullptr, "no node to listen on");
    return node->GetOrAddComponent<platform::EventListener>();
}

// A missing field trips the assertion here rather than reading as empty text. Field() relies on
// this when it uses the result directly.
EditorInput* ZRKUILevelEditor::Input(const std::string& path) {
    Node* n = Child(path);
    ZRKTools::Assert(n && n->GetComponent<EditorInput>(), "no input field {0}", path);
    return n->GetComponent<EditorInput>();
}

std::string ZRKUILevelEditor::Field(const std::string& path) { return Input(path)->Text(); }

// Unlike the button wiring, a label that isn't there is skipped without any message.
void ZRKUILevelEditor::SetLabel(const std::string& path, const std::string& text) {
    if (auto* label = ZRKGetChild<platform::Label>(path)) label->text = text;
}

void ZRKUILevelEditor::Toggle(const std::string& path, bool show) {
    if (Node* n = Child(path)) n->SetActive(show);
}

// A control missing from the scene is reported by its path during OnInit(), not when someone first
// needs it.
void ZRKUILevelEditor::WireButton(const std::string& path, void (ZRKUILevelEditor::*handler)()) {
    Node* button = ZRKGetChild(path);
    ZRKTools::Assert(button != nullptr, "the editor has no control {0}", path);
    AddOnClick(button, handler);
}

// The cell must have a "Collider" child, which is used without a check. Because old handlers are
// cleared first, passing an empty handler simply unwires the cell.
void ZRKUILevelEditor::WireCellClick(Node* cell, const std::function<void(Node*)>& handler) {
    Node* collider = cell->Find("Collider");
    auto* listener = collider->GetOrAddComponent<platform::EventListener>();
    listener->onClick.clear();  // registered once, whoever wired it before
    if (handler) listener->onClick.push_back([handler, cell] { handler(cell); });
}

void ZRKUILevelEditor::OnInit() {
    // The generator, the layout and the exporters find the editor's scene by this name.
    GetNode()->SetName("Panel");
    // The generator works on this node and calls back into the editor for round buttons and cell
    // clicks, so it has to exist before any button that uses Generator() can be pressed.
    mGenerator = std::make_unique<ZRKLevelGenerator>(
        ZRKLevelGenerator::Options{.addRoundBtn = [this](const std::string& name) { AddRoundBtn(name); },
                                   .addRoundClick = [this](Node* round) { AddRoundClick(round); },
                                   .editorRoot = GetNode(),
                                   .workFolder = sWorkFolder});
    EditorInput::Listen();
    ZRKLevelGenerator::GenerateSelectArea(Child("SelectArea"), [this](Node* slot) { OnSelectAreaHexaClick(slot); });
    // This node serves only as the template that AddRoundBtn() copies, so it stays hidden and each
    // copy is activated there.
    Child("RoundBtnTemp")->SetActive(false);

    struct Panel {
        const char* button;
        const char* node;
    };
    // Each pair links an opening button to its panel, and the panel's own "CloseBtn" hides it
    // again: "PieceBtn" shows "PieceCfgNode" and "PieceCfgNode/CloseBtn" hides it.
    for (Panel p :
         {Panel{"MapCfgBtn", "MapCfgNode"}, Panel{"PieceBtn", "PieceCfgNode"}, Panel{"BatchBtn", "BatchCfgNode"},
          Panel{"AdjustBtn", "AdjustCfgNode"}, Panel{"HandleConfigBtn", "HandleConfigNode"}}) {
        std::string node = p.node;
        Listener(ZRKGetChild(p.button))->onClick.push_back([this, node] { Toggle(node, true); });
        Listener(ZRKGetChild(node + "/CloseBtn"))->onClick.push_back([this, node] { Toggle(node, false); });
    }
    WireButton("MapCfgNode/GenMap/GenMapBtn", &ZRKUILevelEditor::OnMapGenBtnClick);
    // The numbers passed by these three buttons are the cell types that StateText() names.
    Listener(ZRKGetChild("MapCfgNode/FixedPointBtn"))->onClick.push_back([this] { OnStateBtnClick(2); });
    Listener(ZRKGetChild("MapCfgNode/Fill2Btn"))->onClick.push_back([this] { OnStateBtnClick(3); });
    Listener(ZRKGetChild("MapCfgNode/BlackHoleBtn"))->onClick.push_back([this] { OnStateBtnClick(4); });
    WireButton("MapCfgNode/ExportMapBtn", &ZRKUILevelEditor::OnExportMapBtnClick);
    WireButton("MapCfgNode/LoadMap/LoadMapBtn", &ZRKUILevelEditor::OnLoadMapBtnClick);
    WireButton("PieceCfgNode/GenBtn", &ZRKUILevelEditor::OnGenRoundBtnClick);
    WireButton("PieceCfgNode/LayoutBtn", &ZRKUILevelEditor::OnLayoutBtnClick);
    WireButton("PieceCfgNode/ExportBtn", &ZRKUILevelEditor::OnExportRoundBtnClick);
    WireButton("PieceCfgNode/InterBtn", &ZRKUILevelEditor::OnInterBtnClick);
    WireButton("BatchCfgNode/StartBtn", &ZRKUILevelEditor::OnBatchStartBtnClick);
    WireButton("AdjustCfgNode/LoadBtn", &ZRKUILevelEditor::OnAdjustLoadBtnClick);
    WireButton("AdjustCfgNode/ExportBtn", &ZRKUILevelEditor::OnAdjustExportBtnClick);
    WireButton("HandleConfigNode/ExportBtn", &ZRKUILevelEditor::OnExportConfigBtnClick);
    WireButton("Tips/Combine/OkBtn", &ZRKUILevelEditor::OnObstacleBtnClick);
    WireButton("InterferanceNode/InterNewBtn", &ZRKUILevelEditor::OnNewInterBtnClick);
    WireButton("InterferanceNode/InterFinishBtn", &ZRKUILevelEditor::OnFinishInterBtnClick);
    WireButton("Manual/ManualBtn", &ZRKUILevelEditor::OnManualBtnClick);
    WireButton("Manual/Node/Piece/NewPieceBtn", &ZRKUILevelEditor::OnNewPieceBtnClick);
    WireButton("Manual/Node/Piece/DelPieceBtn", &ZRKUILevelEditor::OnDelPieceBtnClick);
    WireButton("Manual/Node/Piece/NormalClickBtn", &ZRKUILevelEditor::OnNormalClickBtnClick);
    WireButton("Manual/Node/Piece/ManualFinishBtn", &ZRKUILevelEditor::OnManualFinishBtnClick);
    WireButton("Manual/Node/Piece/ManualExportBtn", &ZRKUILevelEditor::OnManualExportBtnClick);
    WireButton("Manual/Node/Piece/ManualLoadBtn", &ZRKUILevelEditor::OnManualLoadBtnClick);
    WireButton("Manual/Node/Piece/EncodeBtn", &ZRKUILevelEditor::OnManualEncodeBtnClick);
    Node* table = ZRKGetChild("Manual/Node/Piece/PiecesTable");
    // All the piece buttons share one handler, so each closure captures its own button to tell the
    // handler which was clicked.
    for (size_t i = 0; i < table->ChildCount(); ++i) {
        Node* button = table->Child(i);
        Listener(button)->onClick.push_back([this, button] { OnManualPieceBtnClick(button); });
    }
    RecoverManualNode();
    ShowStateLabel();
}

void ZRKUILevelEditor::OnUnInit() {
    ClearBoard();
    mGenerator.reset();
}

void ZRKUILevelEditor::ShowStateLabel() { State(StateText(mHexaState)); }

// A missing "Map" node counts as an empty board.
bool ZRKUILevelEditor::BoardEmpty() {
    Node* map = Child("MapRoot/Map");
    return !map || map->ChildCount() == 0;
}

// Removing the last child until none remain avoids skipping children as the indices shift. The
// same pattern clears the rounds and the board.
void ZRKUILevelEditor::ClearRoundButtons() {
    SetLabel("RoundLabel", "");
    Node* table = Child("RoundBtnTable");
    while (table->ChildCount() > 0) table->DestroyChildNow(table->Child(table->ChildCount() - 1));
}

// The pointers are dropped before the nodes are destroyed, so none is left pointing at a removed
// node. Resetting mInterfrencePieceTrans also lifts the block that InterferenceOpen() and
// OnRoundBtnClick() put on layout and round switching.
void ZRKUILevelEditor::ClearRounds() {
    mCurObstacleHexa = nullptr;
    mInterfrencePieceTrans = nullptr;
    ClearRoundButtons();
    Node* rounds = Child("RoundRoot");
    while (rounds->ChildCount() > 0) rounds->DestroyChildNow(rounds->Child(rounds->ChildCount() - 1));
    if (Node* layout = Child("Layout")) GetNode()->DestroyChildNow(layout);
}

// Afterwards MapRoot holds just two fresh, empty children, "FrameRoot" and "Map". Both must exist
// because frame generation and the board lookups find them by path.
void ZRKUILevelEditor::ClearBoard() {
    ClearRounds();
    Node* mapRoot = Child("MapRoot");
    while (mapRoot->ChildCount() > 0) mapRoot->DestroyChildNow(mapRoot->Child(mapRoot->ChildCount() - 1));
    mapRoot->AddChild("FrameRoot");
    mapRoot->AddChild("Map");
}

// ---- board panel ----

bool ZRKUILevelEditor::ReadGenParam(const std::string& panel, LevelGenParam& param) {
    // Each input path is paired with a pointer into param, so a single loop can parse and check
    // all the fields.
    std::vector<std::pair<std::string, int*>> fields = {{"Round/Max/Input", &param.MaxRound},
                                                        {"PieceDeviation/Input", &param.PieceDeviation}};
    int* counts[] = {&param.Piece3Weight,  &param.Piece4Weight, &param.Piece5Weight, &param.Piece6Weight,
                     &param.Piece7Weight,  &param.Piece8Weight, &param.Piece9Weight, &param.Piece10Weight,
                     &param.Piece11Weight, &param.Piece12Weight};
    // Inputs are numbered from 3 while the array starts at 0, so "PieceCount/5/Input" goes to
    // counts[2], which is Piece5Weight.
    for (int n = 3; n <= 12; ++n) fields.push_back({"PieceCount/" + std::to_string(n) + "/Input", counts[n - 3]});
    int* types[] = {&param.PieceType1Weight, &param.PieceType2Weight, &param.PieceType3Weight, &param.PieceType4Weight,
                    &param.PieceType5Weight};
    for (int t = 1; t <= 5; ++t) fields.push_back({"PieceType/" + std::to_string(t) + "/Input", types[t - 1]});
    // Text that is not a whole number is refused like an empty field, not left to end the click.
    for (auto& [path, value] : fields) {
        std::string fieldPath = panel;
        fieldPath.append("/").append(path);
        // Zero is accepted and negative numbers are refused. Fields before the bad one have
        // already been written, so the caller must discard param when this returns false.
        if (!ParseInt(Field(fieldPath), *value) || *value < 0) {
            ZRKTools::LogError("参数错误");
            return false;
        }
    }
    return true;
}

void ZRKUILevelEditor::OnMapGenBtnClick() {
    const std::string base = "MapCfgNode/";
    int minRow = 0, maxRow = 0, minCol = 0, maxCol = 0, count = 0;
    if (Field(base + "RowLimit/Min/Input").empty() || Field(base + "RowLimit/Max/Input").empty() ||
        Field(base + "ColLimit/Min/Input").empty() || Field(base + "ColLimit/Max/Input").empty()) {
        ZRKTools::LogError("参数错误");
        return;
    }
    // Past this check both axes satisfy 0 <= min <= max <= MAX_FRAME, and GenMap() depends on that
    // for its random ranges and frame lookups. Equal limits are allowed and fix the size.
    if (!ParseInt(Field(base + "RowLimit/Min/Input"), minRow) ||
        !ParseInt(Field(base + "RowLimit/Max/Input"), maxRow) ||
        !ParseInt(Field(base + "ColLimit/Min/Input"), minCol) ||
        !ParseInt(Field(base + "ColLimit/Max/Input"), maxCol) || !ParseInt(Field(base + "GenMap/Input"), count) ||
        minRow < 0 || minCol < 0 || minRow > maxRow || minCol > maxCol || maxRow > EditorScene::MAX_FRAME ||
        maxCol > EditorScene::MAX_FRAME) {
        ZRKTools::LogError("参数错误");
        return;
    }
    // One map is built at once and several run as a task. A count of zero or less does nothing and
    // gives no message.
    if (count == 1)
        GenMap(minRow, maxRow, minCol, maxCol);
    else if (count > 1)
        StartTask(CoBatchGenMap(count, minRow, maxRow, minCol, maxCol));
}

// Builds a frame of maxRow by maxCol clickable cells, then fills a centred band of columns, each
// with one unbroken run of cells of random length and position.
void ZRKUILevelEditor::GenMap(int minRow, int maxRow, int minCol, int maxCol) {
    mHexaState = 1;
    ShowStateLabel();
    // A generated board is named by the moment it was made, whereas loading a board sets this to
    // the folder it came from.
    mExportMapName = Generator().MapExportPath() + EditorTime::Stamp();
    SetLabel("MapCfgNode/FixedPointBtn/Label", "Add Fixed");
    Node* mapRoot = Child("MapRoot");
    // Reset before the old board cells are destroyed, so it can't outlive the cell it may point
    // to.
    mCurObstacleHexa = nullptr;
    while (mapRoot->ChildCount() > 0) mapRoot->DestroyChildNow(mapRoot->Child(mapRoot->ChildCount() - 1));
    mapRoot->AddChild("FrameRoot");
    mapRoot->AddChild("Map");
    EditorScene::GenFrameRoot(GetNode(), maxRow, maxCol);
    Node* frame = Child("MapRoot/FrameRoot");
    // The outer level of the frame is columns and the inner level is rows; the paths and names
    // used below depend on this.
    for (size_t c = 0; c < frame->ChildCount(); ++c)
        for (size_t r = 0; r < frame->Child(c)->ChildCount(); ++r)
            WireCellClick(frame->Child(c)->Child(r), [this](Node* cell) { OnMapFrameClick(cell); });

    ZRKLevelGenerator& gen = Generator();
    // The upper bound is treated as exclusive, so the + 1 lets maxCol itself be drawn.
    const int n = gen.RandomRange(minCol, maxCol + 1);
    if (n <= 0) return;
    // Centres the band, with an odd spare column going to the high side: maxCol 9 and n 4 give
    // first 2, so columns 2 to 5 are filled, leaving two free before and three after.
    const int first = (maxCol - n) / 2;
    for (int c = first; c < first + n; ++c) {
        // A draw of 0, possible when minRow is 0, leaves this column empty.
        const int k = gen.RandomRange(minRow, maxRow + 1);
        // The start is limited so that the run stays inside the frame: with maxRow 8 and k 5, b is
        // 0 to 3 and the last row used is at most 7.
        const int b = gen.RandomRange(0, maxRow + 1 - k);
        // Frame paths put the column first and cell names put the row first: column 3, row 5 is
        // found at "3/5" and named "5_3".
        for (int r = b; r < b + k; ++r)
            AddMapHexa(frame->Find(std::to_string(c) + "/" + std::to_string(r))->WorldPosition(),
                       std::to_string(r) + "_" + std::to_string(c), 1);
    }
}

// Generated, loaded and clicked-in cells all pass through here, which is what gives them their
// click handler.
platform::Node* ZRKUILevelEditor::AddMapHexa(Vec3 worldPos, const std::string& name, int hexaType) {
    Node* cell = EditorScene::AddMapHexa(GetNode(), worldPos, name, hexaType);
    WireCellClick(cell, [this](Node* c) { OnMapHexaClick(c); });
    return cell;
}

void ZRKUILevelEditor::OnStateBtnClick(int hexaType) {
    // Pressing the button of the active state returns to normal: 3 pressed during 3 gives 1, while
    // 3 pressed during 2 gives 3.
    mHexaState = mHexaState == hexaType ? 1 : hexaType;
    ShowStateLabel();
}

void ZRKUILevelEditor::OnMapFrameClick(Node* frameCell) {
    // A frame cell is named by its row and its parent by the column, so this gives the same
    // "row_column" name that GenMap() uses.
    const std::string name = frameCell->Name() + "_" + frameCell->Parent()->Name();
    // Names identify positions on the board, so a second cell at the same spot would make lookups
    // by name ambiguous.
    ZRKTools::Assert(Child("MapRoot/Map/" + name) == nullptr, "shenmegui");
    AddMapHexa(frameCell->WorldPosition(), name, mHexaState);
}

void ZRKUILevelEditor::OnMapHexaClick(Node* mapCell) {
    // Manual piece building takes the click before any board editing, so cells are neither deleted
    // nor retyped in that mode.
    if (!mManualClickNormal) {
        AddManualHexa(mapCell);
        return;
    }
    auto* rec = mapCell->GetComponent<ZRKHexaRecorder>();
    // Outside the fixed-point state a click deletes the cell. Neither mapCell nor rec may be used
    // after that, hence the return.
    if (mHexaState != 2) {
        mapCell->Parent()->DestroyChildNow(mapCell);
        return;
    }
    // Switches between normal and fixed; a cell of type 3 or 4 becomes normal first. The sprite is
    // changed along with the type so that the look matches the stored value.
    rec->mType = rec->mType == 1 ? 2 : 1;
    mapCell->Find("Bg")->GetComponent<platform::Sprite>()->spriteName = rec->mType == 2 ? "HexaSelectGray" : "HexaMap";
}

void ZRKUILevelEditor::OnLoadMapBtnClick() {
    const std::string input = Field("MapCfgNode/LoadMap/Input");
    if (input.empty()) {
        ZRKTools::Log("请输入要加载的地图");
        return;
    }
    const std::string folder = Generator().MapExportPath() + input;
    // The folder is tested before the file so that the message names what is actually absent.
    // Nothing on the board has been touched yet.
    for (const std::string& path : {folder, folder + "/map.json"}) {
        if (!std::filesystem::exists(path)) {
            ZRKTools::Log(path + " 不存在");
            return;
        }
    }
    RecoverManualNode();
    ClearBoard();
    mExportMapName = folder;
    LoadMap(folder + "/map.json");
}

bool ZRKUILevelEditor::LoadMap(const std::string& mapFile) {
    ClearRoundButtons();
    mCurObstacleHexa = nullptr;
    std::string error;
    // The board is read whole into a scratch scene first, so a bad file leaves the editor as it was.
    Node scratch("Scratch");
    Node* panel = EditorScene::Create(&scratch);
    if (!EditorScene::LoadMap(panel, mapFile, error)) {
        ZRKTools::LogError(error);
        return false;
    }
    Node* frame = panel->Find("MapRoot/FrameRoot");
    ClearBoard();
    // The row count is taken from the first column, so the loaded frame needs at least one column,
    // and its columns are expected to be equally long.
    EditorScene::GenFrameRoot(GetNode(), static_cast<int>(frame->Child(0)->ChildCount()),
                              static_cast<int>(frame->ChildCount()));
    Node* myFrame = Child("MapRoot/FrameRoot");
    for (size_t c = 0; c < myFrame->ChildCount(); ++c)
        for (size_t r = 0; r < myFrame->Child(c)->ChildCount(); ++r)
            WireCellClick(myFrame->Child(c)->Child(r), [this](Node* cell) { OnMapFrameClick(cell); });
    Node* map = panel->Find("MapRoot/Map");
    for (size_t i = 0; i < map->ChildCount(); ++i) {
        Node* cell = map->Child(i);
        // The scratch scene has its own place in the world, so only the local position carries
        // over. The live frame turns it into the world position that AddMapHexa() expects.
        platform::Vec2 world = myFrame->LocalToWorld(cell->localPosition.XY());
        AddMapHexa({world.x, world.y, 0}, cell->Name(), cell->GetComponent<ZRKHexaRecorder>()->mType);
    }
    return true;
}

// ---- piece panel and rounds ----

void ZRKUILevelEditor::OnGenRoundBtnClick() {
    LevelGenParam param;
    // param may be half filled on failure, so it is dropped without reaching the generator.
    if (!ReadGenParam("PieceCfgNode", param)) return;
    Generator().GenerateRound(GetNode(), param, true);
}

bool ZRKUILevelEditor::InterferenceOpen() {
    // A new layout would take the piece under construction away with the old one.
    if (mInterfrencePieceTrans) State("请先点击干扰块完成按钮");
    // True tells the caller to stop; the message asking the user to finish the interference piece
    // has then already been shown.
    return mInterfrencePieceTrans != nullptr;
}

void ZRKUILevelEditor::OnLayoutBtnClick() {
    if (InterferenceOpen()) return;
    Generator().LayoutSelectArea(ZRKLevelGenerator::mSelectAreaRow, ZRKLevelGenerator::mSelectAreaCol);
}

void ZRKUILevelEditor::OnInterBtnClick() {
    Node* inter = Child("InterferanceNode");
    // The same button opens and closes the panel, going by the node's own active flag.
    inter->SetActive(!inter->ActiveSelf());
}

void ZRKUILevelEditor::AddRoundBtn(const std::string& name) {
    Node* table = Child("RoundBtnTable");
    Node* button = SceneCopy::Copy(Child("RoundBtnTemp"), table);
    // The copy comes from a hidden template, and RepositionTable() skips inactive items, so this
    // has to happen before the table is laid out.
    button->SetActive(true);
    button->SetName(name);
    if (auto* label = button->Find("Label")->GetComponent<platform::Label>()) label->text = name;
    // The handler finds the round by this name, so it must equal the name of the round's node
    // under "RoundRoot" and "Layout".
    Listener(button)->onClick.push_back([this, name] { OnRoundBtnClick(name); });
    RepositionTable("RoundBtnTable");
}

void ZRKUILevelEditor::RepositionTable(const std::string& path) {
    Node* table = Child(path);
    // Any table other than the round buttons is laid out as a single row with a step of 56.
    const bool pieces = path != "RoundBtnTable";
    int shown = 0;
    for (size_t i = 0; i < table->ChildCount(); ++i) {
        Node* item = table->Child(i);
        // Hidden items take no slot, so the visible ones close up without gaps.
        if (!item->ActiveSelf()) continue;
        const int k = shown++;
        // Rows fill from the left and go downwards: the eighth visible button has k = 7, which is
        // row 1, column 1, at (100, -46).
        const int row = k / ROUND_BUTTONS_PER_ROW;
        item->localPosition = pieces ? Vec3{k * 56.f, 0, 0}
                                     : Vec3{(k % ROUND_BUTTONS_PER_ROW) * ROUND_BUTTON_PITCH_X,
                                            static_cast<float>(row) * ROUND_BUTTON_PITCH_Y, 0};
    }
}

// Walks from the round to its pieces and then to their children. Children without a "Collider" are
// passed over because WireCellClick() needs one. Calling this again on a round is harmless, since
// wiring replaces earlier handlers.
void ZRKUILevelEditor::AddRoundClick(Node* roundTrans) {
    for (size_t p = 0; p < roundTrans->ChildCount(); ++p) {
        Node* piece = roundTrans->Child(p);
        for (size_t i = 0; i < piece->ChildCount(); ++i)
            if (piece->Child(i)->Find("Collider"))
                WireCellClick(piece->Child(i), [this](Node* cell) { OnRoundHexaClick(cell); });
    }
}

void ZRKUILevelEditor::OnRoundBtnClick(const std::string& name) {
    // Switching rounds would hide the interference piece while it is still being built, so the
    // click is refused before the label or any round changes.
    if (mInterfrencePieceTrans) {
        State("请先点击干扰块完成按钮");
        return;
    }
    SetLabel("RoundLabel", name);
    Node* rounds = Child("RoundRoot");
    Node* layout = Child("Layout");
    // Rounds not laid out yet are shown on the board side alone.
    if (layout)
        ZRKTools::Assert(layout->ChildCount() == rounds->ChildCount(), "Layout and RoundRoot hold different rounds");
    // The same name is applied to the board side and the laid-out side, so both show the same
    // round and hide the rest. A name that matches nothing hides every round.
    for (Node* side : {rounds, layout}) {
        if (!side) continue;
        for (size_t i = 0; i < side->ChildCount(); ++i) side->Child(i)->SetActive(side->Child(i)->Name() == name);
    }
}
