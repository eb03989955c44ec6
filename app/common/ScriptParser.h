#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// One line of a play script: the command word and its arguments, with its line number.
struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;

    // Argument `i` as the number the parser checked it to be.
    float Number(size_t i) const;
};

// Reads and checks a whole script before anything runs, so a typo on line 40 does not
// stop a demo half way. Throws ScriptError with the line number.
class ScriptParser {
public:
    static std::vector<ScriptCommand> Parse(const std::string& text);
    static std::vector<ScriptCommand> ParseFile(const std::string& path);

    // The one reading of a number, shared by the check and the run: finite decimal text.
    static std::optional<double> ReadNumber(const std::string& text);
};

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
