/*
 * Adds the solve subcommand, which counts the solutions of each given round and draws the first
 * one found. RoundReader turns a file into a CoverProblem, CoverSolver counts up to the cap, and
 * SolutionText draws the result. Files are handled one by one, in the order given.
 */
#include <iostream>
#include <memory>

#include "app/tools/ToolCommands.h"
#include "tools/solver/CoverSolver.h"
#include "tools/solver/RoundReader.h"
#include "tools/solver/SolutionText.h"

namespace {

struct SolveArgs {
    std::vector<std::string> files;
    long cap = 1000;
};

// Every file is tried; one that does not read makes the run fail at the end.
void Solve(const SolveArgs& a) {
    int unreadable = 0;
    for (const std::string& file : a.files) {
        CoverProblem problem;
        std::string error;
        if (!RoundReader::Read(file, problem, error)) {
            // Goes to standard error, so standard output carries only results.
            std::cerr << "cropfit-tools: " << error << "\n";
            ++unreadable;
            continue;
        }
        // When capped is set, the count is where the search stopped and not the full total.
        const CoverSolver::Result r = CoverSolver(problem).Solve(a.cap);
        std::cout << file << ": " << r.solutions << " solution(s)" << (r.capped ? " (stopped at the cap)" : "") << "\n";
        // With no solution there is nothing to draw, so r.first is left alone.
        if (r.solutions > 0) std::cout << SolutionText::Draw(problem, r.first);
    }
    if (unreadable > 0) throw ToolError(std::to_string(unreadable) + " file(s) could not be read");
}

ToolCommandRegistrar registrar([](CLI::App& app) {
    auto a = std::make_shared<SolveArgs>();
    auto* cmd = app.add_subcommand("solve", "Count the solutions of rounds and draw one of each as text");
    cmd->add_option(
           "FILES", a->files,
           "a level's round document (its <id>_map document beside it) or a working area's Round/round<k>.json")
        ->required();
    cmd->add_option("--cap", a->cap, "stop counting at this many solutions")->check(CLI::Range(1L, 100000000L));
    cmd->callback([a] { Solve(*a); });
});

}  // namespace
