#pragma once
#include <stdexcept>
#include <string>
#include <vector>

// One line of a play script: the command word and its arguments, with its line number.
struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
};

// Reads and checks a whole script before anything runs, so a typo on line 40 does not
// stop a demo half way. Throws ScriptError with the line number.
class ScriptParser {
public:
    static std::vector<ScriptCommand> Parse(const std::string& text);
    static std::vector<ScriptCommand> ParseFile(const std::string& path);
};

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
