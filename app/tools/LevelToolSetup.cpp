/*
 * Shared groundwork for the level tools: it finds the engine's data folder, shows progress and
 * turns weight lists into LevelGenParam fields. ParseWeights runs both lists through ParseList,
 * assigns the values by position and then asks for at least one weight above 0 in each. Mistakes
 * in the lists are thrown as CLI::ValidationError.
 */
#include "app/tools/LevelToolSetup.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <sstream>

#include "app/tools/ToolCommands.h"
#include "platform/Engine.h"

namespace {

std::vector<int> ParseList(const std::string& text, size_t count, const std::string& option) {
    std::vector<int> values;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, ',');) {
        size_t used = 0;
        // Starting at -1 catches an empty part, as in 1,,2: stoi throws, used = 0 equals the
        // part's length of 0, and only v < 0 refuses it. For 3x, used is 1 of 2, so the length
        // test refuses it.
        int v = -1;
        try {
            v = std::stoi(part, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used != part.size() || v < 0)
            throw CLI::ValidationError(option, "\"" + part + "\" is not a weight (0 or more)");
        values.push_back(v);
    }
    if (values.size() != count)
        throw CLI::ValidationError(option, "needs " + std::to_string(count) + " comma-separated weights, got " +
                                               std::to_string(values.size()));
    return values;
}

}  // namespace

void LevelToolSetup::PrepareEngine() {
    auto& engine = platform::Engine::Get();
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Without a data folder beside the program, the engine keeps the path it had.
    if (!ec && std::filesystem::is_directory(exe.parent_path() / "data"))
        engine.SetDataPath((exe.parent_path() / "data").string());
}

// On a terminal each call returns to the start of the line and clears it, so progress stays on one
// line; elsewhere each message gets a line of its own.
void LevelToolSetup::Progress(const std::string& line) {
    // Progress goes to the terminal only; scripts reading the output are not disturbed.
    if (isatty(STDERR_FILENO))
        std::cerr << "\r\033[K" << line << std::flush;
    else
        std::cerr << line << "\n";
}

void LevelToolSetup::ParseWeights(const std::string& pieces, const std::string& types, LevelGenParam& p) {
    auto w = ParseList(pieces, 10, "--piece-weights");
    // Position decides the field: w[i] is the weight of i + 3 pieces, so the order of these
    // pointers must match the order of the list.
    int* counts[] = {&p.Piece3Weight, &p.Piece4Weight, &p.Piece5Weight,  &p.Piece6Weight,  &p.Piece7Weight,
                     &p.Piece8Weight, &p.Piece9Weight, &p.Piece10Weight, &p.Piece11Weight, &p.Piece12Weight};
    for (size_t i = 0; i < 10; ++i) *counts[i] = w[i];
    auto t = ParseList(types, 5, "--type-weights");
    int* kinds[] = {&p.PieceType1Weight, &p.PieceType2Weight, &p.PieceType3Weight, &p.PieceType4Weight,
                    &p.PieceType5Weight};
    for (size_t i = 0; i < 5; ++i) *kinds[i] = t[i];
    // ParseList accepts 0,0,0,0,0, so a list without a positive weight is caught only here.
    bool anyCount = false, anyType = false;
    for (int v : w) anyCount |= v > 0;
    for (int v : t) anyType |= v > 0;
    if (!anyCount) throw CLI::ValidationError("--piece-weights", "at least one weight must be above 0");
    if (!anyType) throw CLI::ValidationError("--type-weights", "at least one weight must be above 0");
}
