/*
 * Turns board folders into checked round files. Run spreads the folders over worker processes, or
 * loops over them in this process when one worker is enough, and MakeBoard takes each through
 * ReadBoard, CutBoard and ExportBoard. Between these steps a round is just lists of cell indices,
 * so ReadBoard and ExportBoard must pick the same cells in the same order. ExportBoard rebuilds
 * the board in the engine's scene, decorates and lays out the rounds, then writes and reads back
 * the files before it replaces the old ones. CutBoards is a separate way in that only cuts, on
 * threads of this process.
 */
#include "tools/RoundBatch.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "core/ZRKTools.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/WindowModule.h"
#include "puzzle/ZRKLevelModel.h"
#include "storage/ZRKGameConfig.h"
#include "tools/BatchWorkers.h"
#include "tools/EditorScene.h"
#include "tools/LevelCheck.h"
#include "tools/RoundDecorator.h"
#include "tools/ToolRandom.h"
#include "tools/ZRKHexaRecorder.h"
#include "tools/solver/CoverSolver.h"
#include "tools/solver/RoundReader.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty text rather than an error, so the caller's parse has
// to notice it.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The exported files read back as the game reads their enciphered copies.
std::string CheckExported(const std::string& mapFile, const std::string& roundFile) {
    ZRKGameConfig map, round;
    if (!map.initWithString(ReadText(mapFile))) return mapFile + " does not read back";
    if (!round.initWithString(ReadText(roundFile))) return roundFile + " does not read back";
    int rows = 0, cols = 0;
    std::vector<ObstacleData> obstacles;
    auto cells = ZRKLevelModel::ReadMapSetting(map, rows, cols);
    auto pieces = ZRKLevelModel::ReadRoundSetting(round, roundFile, obstacles);
    std::string problem = LevelCheck::CheckSolution(cells, obstacles, pieces);
    // The tray is checked only once the solution holds, so the first problem found is the one
    // reported.
    if (problem.empty()) problem = LevelCheck::CheckTray(pieces, {0, EditorScene::MAP_ROOT_Y, 0});
    return problem.empty() ? "" : roundFile + ": " + problem;
}

// Drops the exported rounds that do not have exactly one solution and numbers the rest from 1
// again, keeping at most `wanted` (0: all); the number kept.
int KeepUnique(const fs::path& folder, const std::string& mapFile, int wanted) {
    std::error_code ec;
    int kept = 0;
    // The exported numbers run from 1 without a gap, so the first missing number ends the scan.
    // Renaming cannot upset this, because it only touches number k or lower ones already visited.
    for (int k = 1; fs::exists(folder / ("round" + std::to_string(k) + ".json")); ++k) {
        const fs::path round = folder / ("round" + std::to_string(k) + ".json");
        const fs::path shot = folder / ("round" + std::to_string(k) + ".png");
        CoverProblem problem;
        std::string error;
        // A round that cannot be read back counts as not unique and is dropped; its error text
        // goes no further.
        const bool unique =
            RoundReader::Read(round.string(), mapFile, problem, error) && CoverSolver(problem).Solve(2).solutions == 1;
        if (!unique || (wanted > 0 && kept == wanted)) {
            fs::remove(round, ec);
            fs::remove(shot, ec);
            continue;
        }
        // The new number is never above k, so a rename cannot overwrite a round still to be
        // examined. With rounds 1 to 4 of which 1 and 3 are unique, 1 keeps its name, 2 is
        // removed, 3 becomes round2 and 4 is removed.
        const std::string name = "round" + std::to_string(++kept);
        fs::rename(round, folder / (name + ".json"), ec);
        if (fs::exists(shot)) fs::rename(shot, folder / (name + ".png"), ec);
    }
    return kept;
}

}  // namespace

// Blocks the caller until the task ends. Each frame advances the engine by a fixed 1/60 s, however
// long it really took.
void RoundBatch::RunTask(platform::Task task) {
    auto& engine = platform::Engine::Get();
    platform::TaskHandle handle = engine.StartTask(std::move(task));
    while (handle.Running()) engine.Step(1.f / 60);
}

bool RoundBatch::ReadBoard(const std::string& mapFile, std::vector<platform::Vec3>& cells, std::string& error) {
    // The board is built under a local node outside the engine's scene, so reading leaves nothing
    // behind there.
    platform::Node scratch("Board");
    platform::Node* panel = EditorScene::Create(&scratch);
    if (!EditorScene::LoadMap(panel, mapFile, error)) return false;
    platform::Node* map = panel->Find("MapRoot/Map");
    cells.clear();
    // Only cells of type 1 take part in the cut. A cell's place in this list is the index that the
    // cuts store, so ExportBoard repeats this filter and order exactly.
    for (size_t i = 0; i < map->ChildCount(); ++i)
        if (map->Child(i)->GetComponent<ZRKHexaRecorder>()->mType == 1) cells.push_back(map->Child(i)->localPosition);
    return true;
}

std::vector<RoundBatch::RoundCut> RoundBatch::CutBoard(const std::vector<platform::Vec3>& board, size_t index,
                                                       const Options& options) {
    // Board `index` draws from its own stream, whichever worker cuts it.
    ZRKLevelGenerator generator(
        {.random = ToolRandom(options.seed + static_cast<uint32_t>(index) * 7919u), .generateBudget = options.budget});
    std::vector<RoundCut> cuts;
    // The callback is handed each cut by reference and may move it out, which avoids copying the
    // lists.
    int made = generator.CutRounds(board, options.param, [&](RoundCut& cut) { cuts.push_back(std::move(cut)); });
    if (made < options.param.MaxRound)
        ZRKTools::LogWarning(
            "board {0}: the time budget ran out after {1} of {2} rounds; such a run "
            "is not reproducible",
            index + 1, made, options.param.MaxRound);
    return cuts;
}

std::vector<std::vector<RoundBatch::RoundCut>> RoundBatch::CutBoards(
    const std::vector<std::vector<platform::Vec3>>& boards, const Options& options) {
    // Both vectors get their full size before any thread starts. Each thread then writes only the
    // elements of the indices it drew, so these writes need no lock.
    std::vector<std::vector<RoundCut>> results(boards.size());
    std::vector<std::string> errors(boards.size());
    std::atomic<size_t> next{0};
    std::mutex progressLock;
    auto worker = [&] {
        // The atomic increment hands each index to exactly one thread; a thread ends when it draws
        // one past the last board.
        for (size_t i; (i = next++) < boards.size();) {
            try {
                results[i] = CutBoard(boards[i], i, options);
            } catch (const std::exception& e) {
                // An exception leaving a thread's function would end the whole process, so its
                // text is stored and looked at after the join. The board's result stays empty.
                errors[i] = e.what();
            }
            if (options.progress) {
                std::lock_guard lock(progressLock);
                options.progress("cut board " + std::to_string(i + 1) + "/" + std::to_string(boards.size()) + ": " +
                                 std::to_string(results[i].size()) + " rounds");
            }
        }
    };
    // At least one worker and no more than there are boards: 8 jobs for 3 boards give 3, and no
    // boards give 1, which finds nothing to do.
    const int jobs = std::max(1, std::min<int>(options.jobs, static_cast<int>(boards.size())));
    std::vector<std::thread> threads;
    // The calling thread works too, so 4 jobs start only 3 threads.
    for (int t = 1; t < jobs; ++t) threads.emplace_back(worker);
    worker();
    for (auto& t : threads) t.join();
    for (size_t i = 0; i < errors.size(); ++i) ZRKTools::Assert(errors[i].empty(), "board {0}: {1}", i + 1, errors[i]);
    return results;
}

int RoundBatch::ExportBoard(const std::string& folder, const std::vector<RoundCut>& cuts, const Options& options,
                            size_t boardIndex, std::string& error) {
    platform::Node* scene = platform::Engine::Get().Scene();
    platform::Node* holder = scene->AddChild("RoundBatch");
    // Takes the holder and everything below it out of the scene on every way out, the error
    // returns included, so the next board does not meet this one's nodes.
    struct Cleanup {
        platform::Node* node;
        ~Cleanup() { node->Parent()->DestroyChildNow(node); }
    } cleanup{holder};
    platform::Node* panel = EditorScene::Create(holder);
    const std::string mapFile = folder + "/map.json";
    if (!EditorScene::LoadMap(panel, mapFile, error)) return -1;
    platform::Node* map = panel->Find("MapRoot/Map");
    std::vector<platform::Node*> cells;
    // Must match ReadBoard's filter and order: index n in a cut means the nth node here.
    for (size_t i = 0; i < map->ChildCount(); ++i)
        if (map->Child(i)->GetComponent<ZRKHexaRecorder>()->mType == 1) cells.push_back(map->Child(i));
    ZRKLevelGenerator generator({.editorRoot = panel});
    // The finishing has a stream apart from the cutting one, so changing the number of marks does
    // not change the cuts. One decorator serves all rounds of the board, so a round's marks also
    // depend on the draws made for the rounds before it.
    RoundDecorator decorator(ToolRandom(options.seed ^ (0x9E3779B9u + static_cast<uint32_t>(boardIndex) * 7919u)));
    for (const RoundCut& cut : cuts) {
        platform::Node* round = generator.ShowRound(panel->Find("RoundRoot"), cells, cut);
        // Marks go on before the layout, whose copy then carries them to the tray side. A failed
        // attempt is not repeated, so fill2 and holes are upper limits per round.
        for (int i = 0; i < options.fill2; ++i) decorator.AddObstacle(round, 3);
        for (int i = 0; i < options.holes; ++i) decorator.AddObstacle(round, 4);
    }
    generator.LayoutSelectArea(ZRKLevelGenerator::mSelectAreaRow, ZRKLevelGenerator::mSelectAreaCol);
    platform::Node* slotRoot = panel->Find("SelectArea/Slot");
    for (size_t i = 0; i < panel->Find("Layout")->ChildCount(); ++i) {
        platform::Node* tray = panel->Find("Layout")->Child(i);
        // A round named "fail" found no place in the tray and is dropped below.
        if (tray->Name() == "fail") continue;
        for (int k = 0; k < options.interference; ++k)
            if (!decorator.AddInterference(tray, slotRoot))
                ZRKTools::LogWarning("{0}: no tray room for an interference piece in {1}", folder, tray->Name());
    }

    // Only the wanted number of laid-out rounds leaves the tool; the spares go. "Layout" is a
    // copy of "RoundRoot", so the two sides stay index by index in step.
    platform::Node* laid = panel->Find("Layout");
    platform::Node* boardRounds = panel->Find("RoundRoot");
    int kept = 0;
    // The index moves on only past a kept round, since a removal shifts the next one into the same
    // place. With two rounds wanted from A, fail, B, C: A stays, fail goes, B moves to index 1 and
    // stays, C goes.
    for (size_t i = 0; i < laid->ChildCount();) {
        // Unique rounds are told apart once exported, so every spare waits for that.
        if (laid->Child(i)->Name() != "fail" && (options.unique || options.rounds == 0 || kept < options.rounds)) {
            ++kept, ++i;
            continue;
        }
        boardRounds->DestroyChildNow(boardRounds->Child(i));
        laid->DestroyChildNow(laid->Child(i));
    }
    if (options.rounds > 0 && kept < options.rounds)
        ZRKTools::LogWarning("{0}: only {1} of {2} rounds fit the tray", folder, kept, options.rounds);

    // Rounds go to a fresh folder that replaces "Round" only once every file is written and checked.
    const fs::path staging = fs::path(folder) / "Round.part";
    std::error_code ec;
    // Clears what an interrupted earlier run may have left, as stale round files would be counted
    // as new ones.
    fs::remove_all(staging, ec);
    fs::create_directories(staging, ec);
    // The assignment binds tighter than the comma, so this sets the error and returns -1.
    if (ec) return error = staging.string() + ": " + ec.message(), -1;
    platform::Node* layout = panel->Find("Layout");
    platform::Node* roundRoot = panel->Find("RoundRoot");
    if (options.screenshots) {
        RunTask(ZRKLevelGenerator::CoExportRoundWithScreenshot(roundRoot, layout, staging.string(), ""));
    } else {
        // Counts only the rounds written, because the loops over the files stop at the first
        // missing number.
        int number = 0;
        for (size_t i = 0; i < layout->ChildCount(); ++i)
            if (layout->Child(i)->Name() != "fail")
                generator.ExportRoundByName(staging.string(), layout->Child(i)->Name(), ++number, "");
    }
    int exported = 0;
    for (int k = 1; fs::exists(staging / ("round" + std::to_string(k) + ".json")); ++k) {
        std::string problem = CheckExported(mapFile, (staging / ("round" + std::to_string(k) + ".json")).string());
        if (!problem.empty()) {
            // One bad round rejects the whole board; the earlier "Round" folder has not been
            // touched yet.
            fs::remove_all(staging, ec);
            return error = problem, -1;
        }
        ++exported;
    }
    if (options.unique) {
        exported = KeepUnique(staging, mapFile, options.rounds);
        if (options.rounds > 0 && exported < options.rounds)
            ZRKTools::LogWarning("{0}: only {1} of {2} rounds have one solution", folder, exported, options.rounds);
    }
    // A directory cannot be renamed onto one that still has files in it, so the old folder has to
    // go first.
    fs::remove_all(fs::path(folder) / "Round", ec);
    fs::rename(staging, fs::path(folder) / "Round", ec);
    if (ec) return error = folder + "/Round: " + ec.message(), -1;
    if (options.progress) options.progress(folder + ": " + std::to_string(exported) + " rounds exported");
    return exported;
}

bool RoundBatch::MakeBoard(const std::string& folder, size_t index, const Options& options, std::string& error) {
    std::vector<platform::Vec3> board;
    if (!ReadBoard(folder + "/map.json", board, error)) return false;
    std::vector<RoundCut> cuts;
    try {
        cuts = CutBoard(board, index, options);
    } catch (const std::exception& e) {
        return error = "board " + std::to_string(index + 1) + ": " + e.what(), false;
    }
    if (options.progress)
        options.progress("cut board " + std::to_string(index + 1) + ": " + std::to_string(cuts.size()) + " rounds");
    // Ends before the export, so an existing "Round" folder stays as it was.
    if (cuts.empty()) return error = folder + ": no round could be cut", false;
    // Only a negative count is a failure; a board whose rounds were all dropped still succeeds
    // with 0.
    return ExportBoard(folder, cuts, options, index, error) >= 0;
}

bool RoundBatch::Run(const std::vector<std::string>& folders, const Options& options, std::string& error) {
    // Each board is read by the worker that makes it: the workers start at once.
    const int jobs = std::max(1, std::min<int>(options.jobs, static_cast<int>(folders.size())));
    if (jobs == 1) {
        // Boards keep the index they would have with several workers, so their random streams are
        // the same; the first failure ends the run.
        for (size_t i = 0; i < folders.size(); ++i)
            if (!MakeBoard(folders[i], i, options, error)) return false;
        return true;
    }
    // The drawing library and the many it links are loaded once here, for every worker to share,
    // rather than by each worker at its first screenshot.
    if (options.screenshots) platform::WindowModule::Get();
    return BatchWorkers(jobs).Run(
        folders.size(), options.progress,
        [&](size_t i, std::string& problem, const std::function<void(const std::string&)>& progress) {
            // The worker is another process, so its lines must go through the progress function it
            // is given, which leads back over the pipe. The options are shared and constant, hence
            // the copy.
            Options own = options;
            own.progress = progress;
            return MakeBoard(folders[i], i, own, problem);
        },
        error);
}
