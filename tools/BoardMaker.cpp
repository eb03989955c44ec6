/*
 * Turns hand-drawn cell lists into a board document by building the board in the editor scene and
 * exporting it. ParseMask and ParseNames only translate text into cells; Make checks ranges and
 * duplicates for both before it touches the scene. It then places the cells on a temporary panel,
 * exports that, optionally takes a picture, and removes the panel again whether or not the export
 * worked.
 */
#include "tools/BoardMaker.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "tools/EditorScene.h"
#include "tools/RoundBatch.h"
#include "tools/ZRKLevelGenerator.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    while (!lines.empty() && lines.back().find_first_not_of(" .") == std::string::npos) lines.pop_back();
    return lines;
}

// The path is taken by value because the coroutine needs its own copy across the frames it waits
// for. The lattice is hidden one frame ahead of the picture and shown again one frame after it.
platform::Task CoShootBoard(platform::Node* panel, std::string path) {
    platform::Node* frame = panel->Find("MapRoot/FrameRoot");
    frame->SetActive(false);
    co_await platform::NextFrame();
    platform::Node* top = panel;
    while (top->Parent()) top = top->Parent();
    platform::Engine::Get().GetBackend().Screenshot(top, path);
    co_await platform::NextFrame();
    frame->SetActive(true);
}

}  // namespace

// Appends to cells without clearing it, and on an error the cells read so far stay in it.
bool BoardMaker::ParseMask(const std::string& text, int maxRow, int maxCol, std::vector<Cell>& cells,
                           std::string& error) {
    auto lines = Lines(text);
    if (static_cast<int>(lines.size()) > maxRow)
        return error = "the mask has " + std::to_string(lines.size()) + " rows, the frame " + std::to_string(maxRow),
               false;
    for (size_t i = 0; i < lines.size(); ++i) {
        // The text runs from the top down while rows count from the bottom up: of three lines, the
        // first is row 2 and the last row 0.
        const int row = static_cast<int>(lines.size() - 1 - i);
        for (size_t col = 0; col < lines[i].size(); ++col) {
            char ch = lines[i][col];
            // Blanks are skipped before the width test, so a line may trail past the frame as long
            // as no cell lies there.
            if (ch == '.' || ch == ' ') continue;
            if (ch != 'o' && ch != 'x')
                return error = "mask line " + std::to_string(i + 1) + ": unknown cell '" + std::string(1, ch) + "'",
                       false;
            if (static_cast<int>(col) >= maxCol)
                return error = "mask line " + std::to_string(i + 1) + " is wider than the frame", false;
            cells.push_back({row, static_cast<int>(col), ch == 'o' ? 1 : 2});
        }
    }
    return true;
}

bool BoardMaker::ParseNames(const std::string& text, int type, std::vector<Cell>& cells, std::string& error) {
    std::string clean;
    std::remove_copy(text.begin(), text.end(), std::back_inserter(clean), ' ');
    std::istringstream in(clean);
    for (std::string name; std::getline(in, name, ',');) {
        // Empty entries are allowed, so a trailing or doubled comma does no harm.
        if (name.empty()) continue;
        Cell c{0, 0, type};
        char sep = 0;
        std::istringstream part(name);
        // "3_4" gives row 3, column 4. The eof test refuses leftovers such as "3_4x"; the range is
        // left to Make.
        if (!(part >> c.row >> sep >> c.col) || sep != '_' || !part.eof())
            return error = "\"" + name + "\" is not a row_col cell name", false;
        cells.push_back(c);
    }
    return true;
}

bool BoardMaker::Make(const std::string& folder, int maxRow, int maxCol, const std::vector<Cell>& input,
                      bool screenshot, std::string& error) {
    if (maxRow <= 0 || maxCol <= 0 || maxRow > EditorScene::MAX_FRAME || maxCol > EditorScene::MAX_FRAME)
        return error = "frame size out of range", false;
    std::vector<Cell> cells = input;
    // Column order, then row order, is the order in which the cells enter the scene. It also puts
    // equal positions side by side, so the duplicate test below need only look at the previous
    // cell.
    std::sort(cells.begin(), cells.end(),
              [](const Cell& a, const Cell& b) { return a.col != b.col ? a.col < b.col : a.row < b.row; });
    for (size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = cells[i];
        std::string name = std::to_string(c.row) + "_" + std::to_string(c.col);
        if (c.row < 0 || c.row >= maxRow || c.col < 0 || c.col >= maxCol)
            return error = "cell " + name + " lies outside the frame", false;
        if (i > 0 && cells[i - 1].row == c.row && cells[i - 1].col == c.col)
            return error = "cell " + name + " is given twice", false;
    }
    if (std::none_of(cells.begin(), cells.end(), [](const Cell& c) { return c.type == 1; }))
        return error = "the board has no normal cell", false;

    // From here on there must be no early return: failures go through ok, so that the holder is
    // destroyed at the end.
    platform::Node* holder = platform::Engine::Get().Scene()->AddChild("BoardMaker");
    platform::Node* panel = EditorScene::Create(holder);
    EditorScene::GenFrameRoot(panel, maxRow, maxCol);
    platform::Node* frame = panel->Find("MapRoot/FrameRoot");
    // The lattice is addressed column first but cells are named row first: row 2, column 5 takes
    // its position from "5/2" and is named "2_5".
    for (const Cell& c : cells)
        EditorScene::AddMapHexa(panel,
                                frame->Find(std::to_string(c.col) + "/" + std::to_string(c.row))->WorldPosition(),
                                std::to_string(c.row) + "_" + std::to_string(c.col), c.type);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    bool ok = !ec;
    if (!ok) error = folder + ": " + ec.message();
    // Must exist before the export starts, because the last message logged during it becomes the
    // error text.
    platform::LogCapture log;
    if (ok && !ZRKLevelGenerator({.editorRoot = panel}).ExportMapSetting(folder, "")) {
        ok = false;
        error = log.Records().empty() ? folder + "/map.json cannot be written" : log.Records().back().text;
    }
    // Has to run before the holder goes, since the coroutine works on the panel beneath it.
    if (ok && screenshot) RoundBatch::RunTask(CoShootBoard(panel, folder + "/map.png"));
    holder->Parent()->DestroyChildNow(holder);
    return ok;
}
