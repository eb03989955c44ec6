/*
 * Turns a script's text into a list of checked commands, one per line. Parse strips comments,
 * splits each line at blanks and holds the words against the table in Signatures, with Valid
 * testing one argument at a time. The first mistake throws a ScriptError, so the caller gets
 * either the whole script or nothing. ParseFile reads the file in full and passes it to Parse.
 */
#include "app/game/ScriptParser.h"

#include <fmt/format.h>

#include <fstream>
#include <map>
#include <sstream>

namespace {

enum class Arg { Number, Int, Text, OnOff };

// Arguments are matched by position, required ones first, so optional ones can be left off only
// from the end.
struct Signature {
    std::vector<Arg> required;
    std::vector<Arg> optional;
    bool rest = false;  // any number of further text arguments
};

const std::map<std::string, Signature>& Signatures() {
    static const std::map<std::string, Signature> s = {
        {"wait", {{Arg::Number}, {}}},
        {"frames", {{Arg::Int}, {}}},
        {"click", {{Arg::Number, Arg::Number}, {}}},
        {"press", {{Arg::Number, Arg::Number}, {}}},
        {"release", {{Arg::Number, Arg::Number}, {}}},
        {"drag", {{Arg::Number, Arg::Number, Arg::Number, Arg::Number, Arg::Number}, {}}},
        {"tap", {{Arg::Text}, {}}},
        {"wait-open", {{Arg::Text}, {Arg::Number}}},
        {"wait-started", {{}, {Arg::Number}}},
        {"open", {{Arg::Text}, {}, true}},
        {"focus", {{Arg::OnOff}, {}}},
        {"screenshot", {{Arg::Text}, {}}},
        {"dump", {{Arg::Text}, {}}},
        {"quit", {{}, {}}},
        {"autoplay", {{}, {Arg::Number}}},
    };
    return s;
}

bool Valid(Arg kind, const std::string& v) {
    try {
        // stod and stoi stop at the first character they cannot use, so used must reach the end:
        // 12px gives 2 of 4 and is refused. Text without a number, or a number out of range,
        // throws and ends in the false below.
        size_t used = 0;
        switch (kind) {
        case Arg::Number:
            std::stod(v, &used);
            return used == v.size();
        case Arg::Int:
            std::stoi(v, &used);
            return used == v.size();
        case Arg::OnOff:
            return v == "on" || v == "off";
        case Arg::Text:
            return true;
        }
    } catch (const std::exception&) {
    }
    return false;
}

}  // namespace

std::vector<ScriptCommand> ScriptParser::Parse(const std::string& text) {
    std::vector<ScriptCommand> out;
    std::istringstream in(text);
    std::string raw;
    for (int line = 1; std::getline(in, raw); ++line) {
        // A '#' cuts the line wherever it stands, so no argument can contain one.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        ScriptCommand cmd;
        cmd.line = line;
        // Blank and comment-only lines yield no name and are skipped, but they still count in the
        // line numbers.
        if (!(words >> cmd.name)) continue;
        for (std::string w; words >> w;) cmd.args.push_back(w);
        auto sig = Signatures().find(cmd.name);
        if (sig == Signatures().end()) throw ScriptError(fmt::format("line {}: unknown command '{}'", line, cmd.name));
        const Signature& s = sig->second;
        size_t max = s.required.size() + s.optional.size();
        // The upper bound falls away for commands with rest, so open needs one argument and takes
        // more.
        if (cmd.args.size() < s.required.size() || (!s.rest && cmd.args.size() > max))
            throw ScriptError(fmt::format(
                "line {}: '{}' takes {} argument(s), got {}", line, cmd.name,
                s.required.size() == max ? std::to_string(max) : fmt::format("{} to {}", s.required.size(), max),
                cmd.args.size()));
        for (size_t i = 0; i < cmd.args.size() && i < max; ++i) {
            // For wait-open the second argument has i = 1, which maps to optional[0], a number.
            // Words past max are possible only with rest and need no check, being text.
            Arg kind = i < s.required.size() ? s.required[i] : s.optional[i - s.required.size()];
            if (!Valid(kind, cmd.args[i]))
                throw ScriptError(fmt::format("line {}: bad argument '{}' for '{}'", line, cmd.args[i], cmd.name));
        }
        out.push_back(std::move(cmd));
    }
    return out;
}

std::vector<ScriptCommand> ScriptParser::ParseFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw ScriptError("script not found: " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str());
}
