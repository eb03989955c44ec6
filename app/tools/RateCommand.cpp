/*
 * Adds the rate subcommand, which rates a folder of levels and prints the result either as a table
 * with a mean per chapter or as CSV. CatalogueRating fills one list of levels, and both printers
 * and the optional plot read that same list. The ratings go to standard output before the plot is
 * drawn, so a failing plot still leaves them printed.
 */
#include <fmt/format.h>

#include <iostream>
#include <map>
#include <memory>
#include <thread>

#include "app/tools/LevelToolSetup.h"
#include "app/tools/ToolCommands.h"
#include "platform/Engine.h"
#include "tools/solver/CatalogueRating.h"
#include "tools/solver/RatingPlot.h"

namespace {

struct RateArgs {
    std::string folder, plot;
    bool csv = false;
    int jobs = 1;
};

// A count at or above SOLUTION_CAP gets a trailing plus in the table; the CSV prints the bare
// number.
std::string Solutions(const RoundRating& r) {
    return std::to_string(r.solutions) + (r.solutions >= RoundRating::SOLUTION_CAP ? "+" : "");
}

void PrintTable(const std::vector<CatalogueRating::Level>& levels) {
    std::cout << fmt::format("{:<8} {:>5} {:>6} {:>9} {:>6}\n", "level", "cells", "pieces", "solutions", "rating");
    // Holds the rating sum and the level count by chapter; being a map, it prints chapters in
    // ascending order. An entry appears only with its first level, so the division below never
    // meets a zero count. Ratings 2.0 and 3.0 give a mean of 2.5.
    std::map<int, std::pair<double, int>> chapters;
    for (const auto& l : levels) {
        const RoundRating& r = l.rating;
        std::cout << fmt::format("{:<8} {:>5} {:>6} {:>9} {:>6.1f}{}\n", l.id, r.cells, r.pieces, Solutions(r),
                                 r.rating, l.reward ? "  reward" : "");
        chapters[l.chapter].first += r.rating;
        ++chapters[l.chapter].second;
    }
    for (const auto& [chapter, sum] : chapters)
        std::cout << fmt::format("chapter {}: {} levels, mean rating {:.1f}\n", chapter, sum.second,
                                 sum.first / sum.second);
}

void PrintCsv(const std::vector<CatalogueRating::Level>& levels) {
    // These column names must stay in the same order as the format arguments below, since nothing
    // checks one against the other.
    std::cout << "level,chapter,number,reward,cells,pieces,interference,fill2,holes,mean_size,solutions,nodes,"
                 "spread_bits,guess_bits,rating\n";
    for (const auto& l : levels) {
        const RoundRating& r = l.rating;
        std::cout << fmt::format("{},{},{},{},{},{},{},{},{},{:.3f},{},{},{:.3f},{:.3f},{:.2f}\n", l.id, l.chapter,
                                 l.number, l.reward ? 1 : 0, r.cells, r.pieces, r.interference, r.fill2, r.holes,
                                 r.meanSize, r.solutions, r.nodes, r.spreadBits, r.guessBits, r.rating);
    }
}

ToolCommandRegistrar registrar([](CLI::App& app) {
    auto a = std::make_shared<RateArgs>();
    // hardware_concurrency may return 0 when the core count is unknown, so the default is held to
    // at least one job.
    a->jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    auto* cmd = app.add_subcommand("rate", "Rate the difficulty of every level of a catalogue");
    cmd->add_option("CATALOGUE_DIR", a->folder, "folder of the game's level documents (JSON or .bytes)")
        ->required()
        ->check(CLI::ExistingDirectory);
    cmd->add_option("--plot", a->plot, "also draw the ratings by chapter into this PNG file");
    cmd->add_flag("--csv", a->csv, "print comma-separated values with every measure instead of the table");
    cmd->add_option("--jobs", a->jobs, "levels rated in parallel (default: all cores)")->check(CLI::Range(1, 256));
    cmd->callback([a] {
        std::vector<CatalogueRating::Level> levels;
        std::string error;
        if (!CatalogueRating::Rate(a->folder, a->jobs, levels, error)) throw ToolError(error);
        if (a->csv)
            PrintCsv(levels);
        else
            PrintTable(levels);
        if (!a->plot.empty()) {
            // The engine is prepared only when a plot is asked for; the table and the CSV do
            // without it.
            LevelToolSetup::PrepareEngine();
            if (!RatingPlot::Save(levels, a->plot, platform::Engine::Get().DataPath(), error)) throw ToolError(error);
        }
    });
});

}  // namespace
