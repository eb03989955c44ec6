/*
 * Adds the board subcommand, which gathers cells and has BoardMaker write the board folder. The
 * registrar object receives its lambda during static initialisation; parsing then fills a shared
 * BoardArgs, and the callback runs MakeBoard, where a false result from BoardMaker becomes a
 * ToolError.
 */
#include <memory>

#include "app/tools/LevelToolSetup.h"
#include "app/tools/ToolCommands.h"
#include "app/tools/ToolFiles.h"
#include "tools/BoardMaker.h"

namespace {

struct BoardArgs {
    std::string folder, mask, cells, fixed;
    int rows = 0, cols = 0;
    bool noScreenshot = false;
};

void MakeBoard(const BoardArgs& a) {
    std::vector<BoardMaker::Cell> cells;
    std::string error;
    if (!a.mask.empty()) {
        auto bytes = ToolFiles::Read(a.mask);
        if (!BoardMaker::ParseMask(std::string(bytes.begin(), bytes.end()), a.rows, a.cols, cells, error))
            throw ToolError(a.mask + ": " + error);
    }
    // Both calls work on the list the mask may have filled, with 1 for normal and 2 for fixed
    // cells. Either string may be empty here.
    if (!BoardMaker::ParseNames(a.cells, 1, cells, error) || !BoardMaker::ParseNames(a.fixed, 2, cells, error))
        throw ToolError(error);
    // Comes after the cells are parsed, so a bad mask or name fails before the engine is touched.
    LevelToolSetup::PrepareEngine();
    if (!BoardMaker::Make(a.folder, a.rows, a.cols, cells, !a.noScreenshot, error))
        throw ToolError(a.folder + ": " + error);
}

ToolCommandRegistrar registrar([](CLI::App& app) {
    // The options write into this object after the lambda has returned, so it is kept alive by the
    // callback's shared pointer.
    auto a = std::make_shared<BoardArgs>();
    auto* cmd = app.add_subcommand("board", "Make a board folder (map.json, map.png) on the frame lattice");
    cmd->add_option("FOLDER", a->folder, "board folder to write")->required();
    cmd->add_option("--rows", a->rows, "rows of the frame")->required()->check(CLI::Range(1, 64));
    cmd->add_option("--cols", a->cols, "columns of the frame")->required()->check(CLI::Range(1, 64));
    auto* mask = cmd->add_option("--mask", a->mask, "text art, top row first: 'o' normal, 'x' fixed, '.' none")
                     ->check(CLI::ExistingFile);
    auto* cells = cmd->add_option("--cells", a->cells, "normal cells as row_col names, comma-separated");
    cmd->add_option("--fixed", a->fixed, "fixed cells as row_col names, comma-separated");
    cmd->add_flag("--no-screenshot", a->noScreenshot, "skip map.png");
    mask->excludes(cells);
    cmd->callback([a, mask, cells] {
        // Since excludes rules out giving both, exactly one of the two is present past this test;
        // --fixed alone is not enough.
        if (mask->count() + cells->count() == 0) throw CLI::ValidationError("board", "give --mask or --cells");
        MakeBoard(*a);
    });
});

}  // namespace
