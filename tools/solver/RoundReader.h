#pragma once
#include <string>

#include "storage/ZRKGameConfig.h"
#include "tools/solver/CoverProblem.h"

// A round read from files the way the game reads its documents: a level's round document
// (JSON, or enciphered ".bytes") with the board document "<id>_map" beside it, or a round
// file of the makers' working area ("Round/round<k>.json") with its board's "map.json".
class RoundReader {
public:
    // The board file that goes with a round file.
    static std::string BoardFileFor(const std::string& roundFile);
    // False with `error` naming the file when either file is missing or does not parse.
    static bool Read(const std::string& roundFile, CoverProblem& out, std::string& error);
    static bool Read(const std::string& roundFile, const std::string& boardFile, CoverProblem& out, std::string& error);
    // One document, JSON or enciphered by its ".bytes" name.
    static bool Load(const std::string& path, ZRKGameConfig& doc, std::string& error);
};
