// Hand-made rounds: pieces built cell by cell on the board, laid out, and exported as the
// hand-made levels of "orgData/OrgLevel", from where they are enciphered for the game.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/ZRKTools.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"
#include "storage/ZRKDes.h"
#include "tools/FileWriter.h"
#include "tools/SceneCopy.h"
#include "tools/ZRKHexaRecorder.h"
#include "tools/editor/EditorInput.h"
#include "tools/editor/ZRKUILevelEditor.h"

namespace fs = std::filesystem;
using platform::Node;

namespace {

// The distance between neighbouring cells is accepted within 2 units either way of 81.406395. A
// cell 81 away passes, while one on the same spot, at distance 0, does not.
constexpr float MANUAL_NEIGHBOUR_MIN = 79.406395f, MANUAL_NEIGHBOUR_MAX = 83.406395f;
// Limits the pieces in use at once, not their numbers. "PiecesTable" must hold at least this many
// buttons, since OnNewPieceBtnClick takes an unused one and doesn't create any.
constexpr int MAX_MANUAL_PIECES = 12;

// Piece buttons are named by their number. A name such as "Unused" makes stoi throw and gives 0,
// the value that also stands for no piece in mCurManualPiece.
int Number(Node* button) {
    try {
        return std::stoi(button->Name());
    } catch (const std::exception&) {
        return 0;
    }
}

void RaiseWidgets(Node* node) {
    for (auto* w : node->GetComponentsInChildren<platform::Widget>(true)) w->depth += 1;
}

// The document as the game reads it: enciphered whole, written whole.
bool EncodeFile(const std::string& from, const std::string& to) {
    // Binary mode keeps line ends as they are, so the bytes enciphered are exactly those in the
    // file.
    std::ifstream in(from, std::ios::binary);
    if (!in) return ZRKTools::LogError("{0} not exist", from), false;
    const ZRKDes::Bytes bytes{std::istreambuf_iterator<char>(in), {}};
    const ZRKDes::Bytes cipher = ZRKDes::DesEncrypt(bytes);
    std::string error;
    if (!FileWriter::Write(to, std::string(cipher.begin(), cipher.end()), error))
        return ZRKTools::LogError("文件写入异常：" + error), false;
    return true;
}

}  // namespace

// Null while no hand-made round is open, so callers have to test the result.
Node* ZRKUILevelEditor::ManualRound() {
    return mCurManualRound == 0 ? nullptr : Child("RoundRoot/round" + std::to_string(mCurManualRound));
}

// The buttons come in table order, which need not be the order of their numbers once freed buttons
// are used again.
std::vector<Node*> ZRKUILevelEditor::ActivePieceButtons() {
    Node* table = Child("Manual/Node/Piece/PiecesTable");
    std::vector<Node*> active;
    for (size_t i = 0; i < table->ChildCount(); ++i)
        if (table->Child(i)->ActiveSelf()) active.push_back(table->Child(i));
    return active;
}

void ZRKUILevelEditor::SelectPieceButton(Node* button) {
    mCurManualPiece = Number(button);
    Node* frame = Child("Manual/Node/Piece/Select");
    frame->SetActive(true);
    frame->SetWorldPosition(button->WorldPosition());
    // Selecting a piece and the normal click mode exclude each other, so the flag, its highlight
    // and the selection frame change together here and in OnNormalClickBtnClick.
    mManualClickNormal = false;
    Toggle("Manual/Node/Piece/NormalClickBtn/HeightLight", false);
}

// Resets the state and the controls of the hand-made mode but leaves the round nodes alone.
// Callers clear the rounds or the board themselves.
void ZRKUILevelEditor::RecoverManualNode() {
    mCurManualRound = mCurManualPiece = 0;
    Listener(ZRKGetChild("Manual/ManualBtn"))->SetEnabled(true);
    Toggle("Manual/Node", false);
    Toggle("Manual/Node/Piece/Select", false);
    Node* table = Child("Manual/Node/Piece/PiecesTable");
    for (size_t i = 0; i < table->ChildCount(); ++i) {
        table->Child(i)->SetActive(false);
        // "Unused" is the name by which OnNewPieceBtnClick finds a free button, so hiding the
        // button is not enough.
        table->Child(i)->SetName("Unused");
    }
    Toggle("Manual/Node/Piece/NormalClickBtn/HeightLight", true);
    mManualClickNormal = true;
}

void ZRKUILevelEditor::OnManualBtnClick() {
    RecoverManualNode();
    // Has to follow RecoverManualNode, which enables this button again. It then stays off until
    // the next reset.
    Listener(ZRKGetChild("Manual/ManualBtn"))->SetEnabled(false);
    ClearRounds();
    Toggle("Manual/Node", true);
    ZRKTools::Assert(mCurManualRound == 0, "a hand-made round is open already");
    mCurManualRound = 1;
    Child("RoundRoot")->AddChild("round1")->AddComponent<platform::Panel>()->depth = 2;
}

void ZRKUILevelEditor::OnNewPieceBtnClick() {
    if (BoardEmpty()) {
        ZRKTools::LogError("请先生成地图或者导入");
        return;
    }
    std::vector<Node*> active = ActivePieceButtons();
    if (static_cast<int>(active.size()) >= MAX_MANUAL_PIECES) {
        ZRKTools::LogError("最多支持12块piece");
        return;
    }
    Node* round = ManualRound();
    if (!round) {
        ZRKTools::LogError("请先生成round");
        return;
    }
    // Takes one more than the highest number in use and leaves gaps open: with 1 and 3 active the
    // new piece is 4. Numbers can therefore pass 12 after deletions. With no piece active it is 1.
    int number = 1;
    for (Node* b : active) number = std::max(number, Number(b) + 1);
    Node* table = Child("Manual/Node/Piece/PiecesTable");
    Node* button = table->Find("Unused");
    ZRKTools::Assert(button != nullptr && !button->ActiveSelf(), "no unused piece button");
    // The rename comes first because the label below is found through the button's new name.
    button->SetName(std::to_string(number));
    button->SetActive(true);
    SetLabel("Manual/Node/Piece/PiecesTable/" + button->Name() + "/Label", button->Name());
    if (auto* bg = button->Find("Background")->GetComponent<platform::Sprite>())
        bg->color = ZRKLevelGenerator::PieceColor(number - 1);
    RepositionTable("Manual/Node/Piece/PiecesTable");
    // The piece node and its button share this name, and that is their link: adding cells and
    // deleting a piece both find one from the other by it.
    round->AddChild(std::to_string(number));
    SelectPieceButton(button);
}

void ZRKUILevelEditor::OnManualPieceBtnClick(Node* button) { SelectPieceButton(button); }

// The number of the selected piece is kept, so OnDelPieceBtnClick still acts on it in this mode.
void ZRKUILevelEditor::OnNormalClickBtnClick() {
    Toggle("Manual/Node/Piece/NormalClickBtn/HeightLight", true);
    Toggle("Manual/Node/Piece/Select", false);
    mManualClickNormal = true;
}

void ZRKUILevelEditor::AddManualHexa(Node* mapCell) {
    Node* round = ManualRound();
    Node* piece = round ? round->Find(std::to_string(mCurManualPiece)) : nullptr;
    auto* rec = mapCell->GetComponent<ZRKHexaRecorder>();
    // Clicks are ignored without a word when no piece is selected or the cell is not of type 1,
    // the normal kind.
    if (!piece || !rec || rec->mType != 1) return;
    // Measured in the piece's own space, where the local positions of its cells can be compared
    // directly.
    const platform::Vec2 at = piece->WorldToLocal(mapCell->WorldPosition().XY());
    // The first cell may lie anywhere. Each later one must neighbour at least one cell already in
    // the piece, which also refuses a cell that is already there.
    bool accepted = piece->ChildCount() == 0;
    for (size_t i = 0; i < piece->ChildCount() && !accepted; ++i) {
        const float d = (piece->Child(i)->localPosition.XY() - at).Length();
        accepted = d >= MANUAL_NEIGHBOUR_MIN && d <= MANUAL_NEIGHBOUR_MAX;
    }
    if (!accepted) {
        ZRKTools::Log("只能添加相邻的点");
        return;
    }
    Node* copy = SceneCopy::Copy(mapCell, piece);
    // The copy hangs under another parent than the map cell, so its world position is set again to
    // lie exactly on the original.
    copy->SetWorldPosition(mapCell->WorldPosition());
    Node* button = Child("Manual/Node/Piece/PiecesTable/" + piece->Name());
    auto* bg = copy->Find("Bg")->GetComponent<platform::Sprite>();
    bg->spriteName = "HexaMap_2";
    if (button) bg->color = button->Find("Background")->GetComponent<platform::Sprite>()->color;
    // One depth higher than the map cell, so that the copy lies above it.
    RaiseWidgets(copy);
    // A click on the copy takes it out of the piece. The map cell itself is not changed by this.
    WireCellClick(copy, [](Node* c) { c->Parent()->DestroyChildNow(c); });
}

void ZRKUILevelEditor::OnDelPieceBtnClick() {
    if (BoardEmpty()) {
        ZRKTools::LogError("请先生成地图或者导入");
        return;
    }
    if (mCurManualPiece == 0) return;
    const std::string name = std::to_string(mCurManualPiece);
    if (Node* round = ManualRound(); round && round->Find(name)) round->DestroyChildNow(round->Find(name));
    if (Node* button = Child("Manual/Node/Piece/PiecesTable/" + name)) {
        // Back under the free name, the button can be taken by the next new piece.
        button->SetName("Unused");
        button->SetActive(false);
    }
    // Cleared before a successor is chosen: with no piece left nothing sets it again, and it must
    // not name a deleted piece.
    mCurManualPiece = 0;
    RepositionTable("Manual/Node/Piece/PiecesTable");
    std::vector<Node*> left = ActivePieceButtons();
    if (left.empty())
        OnNormalClickBtnClick();
    else
        SelectPieceButton(left.front());
}

platform::Task ZRKUILevelEditor::CoActivateManualRound() {
    co_await platform::WaitSeconds(0.3f);
    // Both nodes are looked up after the wait and tested, since the round may have been cleared in
    // the meantime.
    if (Node* round = Child("Layout/round1")) round->SetActive(true);
    if (Node* round = Child("RoundRoot/round1")) round->SetActive(true);
}

void ZRKUILevelEditor::OnManualFinishBtnClick() {
    if (BoardEmpty()) {
        ZRKTools::LogError("请先生成地图或者导入");
        return;
    }
    if (InterferenceOpen()) return;
    // An empty piece has no place in the tray nor on the board.
    if (Node* round = ManualRound()) {
        // The test covers all pieces before the layout starts, so a refusal leaves the tray as it
        // was.
        for (size_t i = 0; i < round->ChildCount(); ++i) {
            if (round->Child(i)->ChildCount() == 0) {
                ZRKTools::LogError("piece {0} has no cell", round->Child(i)->Name());
                return;
            }
        }
    }
    Generator().LayoutSelectArea(ZRKLevelGenerator::mSelectAreaRow, ZRKLevelGenerator::mSelectAreaCol);
    StartTask(CoActivateManualRound());
}

void ZRKUILevelEditor::OnManualLoadBtnClick() {
    // Opens an existing level's board for new hand-made pieces: the round starts empty, and of the
    // two files required below just the board is read.
    const std::string id = Field("Manual/Node/Piece/LevelInput");
    if (id.empty()) {
        ZRKTools::LogError("请输入关卡Id");
        return;
    }
    RecoverManualNode();
    ClearBoard();
    Toggle("Manual/Node", true);
    Listener(ZRKGetChild("Manual/ManualBtn"))->SetEnabled(false);
    ZRKTools::Assert(mCurManualRound == 0, "a hand-made round is open already");
    mCurManualRound = 1;
    Child("RoundRoot")->AddChild("round1")->AddComponent<platform::Panel>()->depth = 2;
    // The id is appended directly, so OrgLevelPath has to end with a separator.
    const std::string folder = Generator().OrgLevelPath();
    const std::string mapFile = folder + id + "_map.json";
    if (!fs::exists(mapFile) || !fs::exists(folder + id + ".json")) {
        ZRKTools::LogError("{0} not exist", mapFile);
        return;
    }
    // This exact value is what OnManualExportBtnClick tests for to save under a level id instead
    // of replacing a board folder.
    mExportMapName = folder;
    LoadMap(mapFile);
}

void ZRKUILevelEditor::OnManualExportBtnClick() {
    if (BoardEmpty()) {
        ZRKTools::LogError("请先生成地图或者导入");
        return;
    }
    if (mExportMapName.empty()) {
        Tips("请先生成或者导入地图");
        return;
    }
    // The level folder is shared, so the files are written singly as "<id>_map.json" and
    // "<id>.json". For id 7 these are "7_map.json" and "7.json". Other boards have a folder of
    // their own, which is replaced whole.
    if (mExportMapName == Generator().OrgLevelPath()) {
        ZRKTools::Assert(fs::is_directory(mExportMapName), "{0} does not exist", mExportMapName);
        // Read at the time of export, so changing the field after loading saves the level under
        // another id.
        const std::string id = Field("Manual/Node/Piece/LevelInput");
        if (id.empty()) {
            ZRKTools::LogError("请输入关卡Id");
            return;
        }
        if (!Generator().ExportMapSetting(mExportMapName, id + "_map.json")) return;
        StartTask(CoExportRounds(mExportMapName, id + ".json"));
        return;
    }
    // The lambda captures nothing and gets its values as parameters. Those are copied into the
    // coroutine's frame, whereas captures would live in a temporary that is gone when the task
    // resumes.
    StartTask([](ZRKUILevelEditor* self, std::string folder) -> platform::Task {
        bool ok = false;
        co_await self->CoWriteBoardFolder(folder, &ok);
        if (ok) co_await self->CoExportRounds(folder, "");
    }(this, mExportMapName));
}

void ZRKUILevelEditor::OnManualEncodeBtnClick() {
    const std::string id = Field("Manual/Node/Piece/LevelInput");
    if (id.empty()) {
        ZRKTools::LogError("请输入关卡Id");
        return;
    }
    const std::string from = Generator().OrgLevelPath();
    const std::string to = platform::Engine::Get().SettingsPath() + "/Data/";
    std::error_code ec;
    fs::create_directories(to, ec);
    // The board goes first, and if it fails the round is not enciphered. The message below
    // therefore appears when both files were written.
    if (EncodeFile(from + id + "_map.json", to + id + "_map.bytes") &&
        EncodeFile(from + id + ".json", to + id + ".bytes"))
        ZRKTools::Log("encdoe finish");
}
