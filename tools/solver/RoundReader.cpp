/*
 * Turns a round file and its board file into a CoverProblem. The short Read finds the board
 * through BoardFileFor and passes on to the longer one, which loads both documents, has
 * ZRKLevelModel parse them and gives the parts to CoverProblem::FromLevel. The first stage to fail
 * ends the work with false and a message.
 */
#include "tools/solver/RoundReader.h"

#include <filesystem>
#include <fstream>

#include "puzzle/ZRKLevelModel.h"
#include "storage/JsonDesCfgParser.h"

namespace fs = std::filesystem;

bool RoundReader::Load(const std::string& path, ZRKGameConfig& doc, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return error = path + ": cannot be read", false;
    std::string text(std::istreambuf_iterator<char>(in), {});
    // The extension alone decides whether the text is deciphered first; a file under another name
    // is parsed as it stands.
    if (fs::path(path).extension() == ".bytes") {
        auto plain = JsonDesCfgParser::DecipherDocument(ZRKDes::Bytes(text.begin(), text.end()), error);
        if (!plain) return error = path + ": " + error, false;
        text = std::move(*plain);
    }
    if (!doc.initWithString(text)) return error = path + ": not a document of tables", false;
    return true;
}

// "a/12.bytes" gives "a/12_map.bytes", keeping the extension. For "a/Round/round3.json" a
// "round3_map.json" beside it wins, and "a/map.json" is used when there is none. Otherwise the
// path is returned unchecked, and Load reports a file that cannot be read.
std::string RoundReader::BoardFileFor(const std::string& roundFile) {
    const fs::path round(roundFile);
    const fs::path beside = round.parent_path() / (round.stem().string() + "_map" + round.extension().string());
    if (round.parent_path().filename() == "Round" && !fs::exists(beside))
        return (round.parent_path().parent_path() / "map.json").string();
    return beside.string();
}

bool RoundReader::Read(const std::string& roundFile, CoverProblem& out, std::string& error) {
    return Read(roundFile, BoardFileFor(roundFile), out, error);
}

bool RoundReader::Read(const std::string& roundFile, const std::string& boardFile, CoverProblem& out,
                       std::string& error) {
    ZRKGameConfig round, board;
    if (!Load(roundFile, round, error) || !Load(boardFile, board, error)) return false;
    int rows = 0, cols = 0;
    std::vector<ObstacleData> obstacles;
    std::vector<ZRKHexaInfo> cells;
    std::map<PiecesType, std::vector<ZRKPieceInfo>> pieces;
    // An exception from the level model becomes an ordinary error here, so callers need only test
    // the result.
    try {
        cells = ZRKLevelModel::ReadMapSetting(board, rows, cols);
        pieces = ZRKLevelModel::ReadRoundSetting(round, roundFile, obstacles);
    } catch (const std::exception& e) {
        return error = roundFile + ": " + e.what(), false;
    }
    if (!CoverProblem::FromLevel(cells, obstacles, pieces, out, error)) return error = roundFile + ": " + error, false;
    return true;
}
