/*
 * Adds the generate subcommand, which fills a RoundBatch::Options from the command line and runs
 * the batch over the board folders. Many flags write straight into the options; the weights and
 * the spare count are kept aside and worked in by the callback, once parsing is over. A false
 * result from the batch becomes a ToolError with its message.
 */
#include <memory>
#include <thread>

#include "app/tools/LevelToolSetup.h"
#include "app/tools/ToolCommands.h"
#include "tools/RoundBatch.h"

namespace {

struct GenerateArgs {
    std::vector<std::string> folders;
    std::string pieceWeights, typeWeights;
    int spare = 2;
    RoundBatch::Options options;
};

ToolCommandRegistrar registrar([](CLI::App& app) {
    auto a = std::make_shared<GenerateArgs>();
    // o refers into the shared object, so the fields bound through it last as long as the callback
    // holds a.
    auto& o = a->options;
    // hardware_concurrency may return 0 when the core count is unknown; max lifts that to one job.
    o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    auto* cmd = app.add_subcommand(
        "generate", "Cut boards into rounds, lay them out and export them into each board folder's Round folder");
    cmd->add_option("FOLDERS", a->folders, "board folders (each with map.json)")
        ->required()
        ->check(CLI::ExistingDirectory);
    cmd->add_option("--rounds", o.rounds, "rounds exported per board")->required()->check(CLI::Range(1, 1000));
    cmd->add_option("--spare", a->spare, "extra rounds cut per board, for rounds that do not fit the tray")
        ->check(CLI::Range(0, 1000));
    // Taken as text because one string carries ten numbers; ParseWeights splits it in the
    // callback.
    cmd->add_option("--piece-weights", a->pieceWeights, "weights of 3,4,...,12 pieces, 10 comma-separated numbers")
        ->required();
    cmd->add_option("--type-weights", a->typeWeights, "weights of piece types 1..5, 5 comma-separated numbers")
        ->required();
    cmd->add_option("--deviation", o.param.PieceDeviation, "cells a piece may grow beyond its base size")
        ->check(CLI::Range(0, 20));
    cmd->add_option("--seed", o.seed, "seed of the random streams (same seed, same rounds)");
    cmd->add_option("--jobs", o.jobs, "boards cut in parallel (default: all cores)")->check(CLI::Range(1, 256));
    cmd->add_option("--time-budget", o.budget,
                    "seconds of cutting per board before giving up (a run that hits it depends on machine speed)")
        ->check(CLI::Range(1, 86400));
    cmd->add_option("--fill2", o.fill2, "fill-twice cells per round")->check(CLI::Range(0, 10));
    cmd->add_option("--holes", o.holes, "black holes per round")->check(CLI::Range(0, 10));
    cmd->add_option("--interference", o.interference, "interference pieces per round")->check(CLI::Range(0, 5));
    cmd->add_flag("--unique", o.unique, "export only rounds with exactly one solution (spares make up for the rest)");
    // The flag's sense is reversed, so it runs a function that clears screenshots instead of
    // binding the field.
    cmd->add_flag(
        "--no-screenshots", [a](int64_t) { a->options.screenshots = false; }, "skip the round<k>.png files");
    cmd->callback([a] {
        LevelGenParam& p = a->options.param;
        // Weights are checked first, so a bad list stops the command before the engine is prepared
        // or a board is cut.
        LevelToolSetup::ParseWeights(a->pieceWeights, a->typeWeights, p);
        // The limit covers the spares too: --rounds 10 with the default spare of 2 gives 12.
        p.MaxRound = a->options.rounds + a->spare;
        a->options.progress = LevelToolSetup::Progress;
        LevelToolSetup::PrepareEngine();
        std::string error;
        if (!RoundBatch::Run(a->folders, a->options, error)) throw ToolError(error);
    });
});

}  // namespace
