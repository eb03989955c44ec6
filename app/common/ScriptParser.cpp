/*
 * Turns script text into a list of checked commands. Parse splits each line into words, finds the
 * command in Signatures and passes each listed argument with its expected kind to Valid; the first
 * mismatch throws. ReadNumber serves both this check and ScriptCommand::Number at run time, so the
 * two cannot disagree. A new command needs an entry here and handling in ScriptRunner.
 */
#include "app/common/ScriptParser.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// Coordinates within a wide margin of the design frame, waits up to an hour, frame counts up
// to a million: anything beyond is a typo, and would overflow or hang the run.
enum class Arg { Coord, Seconds, Frames, Screen, Text, OnOff, Key, UpDown };
// These limits also keep the runner's casts to int in range: the longest drag is 3600 * 60 =
// 216000 frames.
constexpr double MAX_COORD = 100000;
constexpr double MAX_SECONDS = 3600;
constexpr double MAX_FRAMES = 1000000;

// Arguments are matched by position, the required ones first. `rest` lifts the upper limit on
// their number, and arguments beyond the two lists are accepted unchecked.
struct Signature {
    std::vector<Arg> required;
    std::vector<Arg> optional;
    bool rest = false;  // any number of further text arguments
};

const std::map<std::string, Signature>& Signatures() {
    static const std::map<std::string, Signature> s = {
        {"wait", {{Arg::Seconds}, {}}},
        {"frames", {{Arg::Frames}, {}}},
        {"click", {{Arg::Coord, Arg::Coord}, {}}},
        {"press", {{Arg::Coord, Arg::Coord}, {}}},
        {"release", {{Arg::Coord, Arg::Coord}, {}}},
        {"drag", {{Arg::Coord, Arg::Coord, Arg::Coord, Arg::Coord, Arg::Seconds}, {}}},
        {"tap", {{Arg::Text}, {}}},
        {"wait-open", {{Arg::Screen}, {Arg::Seconds}}},
        {"wait-started", {{}, {Arg::Seconds}}},
        {"open", {{Arg::Screen}, {}, true}},
        {"focus", {{Arg::OnOff}, {}}},
        {"screenshot", {{Arg::Text}, {}}},
        {"window-shot", {{Arg::Text}, {}}},
        {"dump", {{Arg::Text}, {}}},
        {"quit", {{}, {}}},
        {"autoplay", {{}, {Arg::Seconds}}},
        {"type", {{Arg::Text}, {}, true}},
        {"key", {{Arg::Key}, {Arg::UpDown}}},
    };
    return s;
}

// Text that is not a number fails like one out of range. With `whole`, "30" passes and "2.5" does
// not, as its floor is 2.
bool InRange(const std::string& v, double low, double high, bool whole) {
    auto value = ScriptParser::ReadNumber(v);
    return value && *value >= low && *value <= high && (!whole || std::floor(*value) == *value);
}

// A screen is named by its class; a name cannot reach a template outside the screens' folder.
bool IsScreenName(const std::string& v) {
    if (v.empty()) return false;
    for (char c : v)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// A key's name as the window spells it, in one word: a capital or a digit first ("Escape",
// "F11", "A"), letters, digits and '_' for a space ("AC_Back"), after an optional "Alt+";
// "back" and "erase" are the older names of Escape and Backspace.
bool IsKeyName(std::string v) {
    // The older names are compared as whole words, so they do not combine with the prefix:
    // "Alt+back" is refused for its small first letter. "Alt+F4" is checked as "F4", and "Alt+"
    // alone leaves nothing and is refused.
    if (v == "back" || v == "erase") return true;
    if (v.starts_with("Alt+")) v.erase(0, 4);
    if (v.empty() || std::islower(static_cast<unsigned char>(v[0]))) return false;
    for (char c : v)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

bool Valid(Arg kind, const std::string& v) {
    switch (kind) {
    case Arg::Coord:
        return InRange(v, -MAX_COORD, MAX_COORD, false);
    case Arg::Seconds:
        return InRange(v, 0, MAX_SECONDS, false);
    case Arg::Frames:
        return InRange(v, 0, MAX_FRAMES, true);
    case Arg::Screen:
        return IsScreenName(v);
    case Arg::OnOff:
        return v == "on" || v == "off";
    case Arg::Key:
        return IsKeyName(v);
    case Arg::UpDown:
        return v == "down" || v == "up";
    case Arg::Text:
        return true;
    }
    return false;
}

}  // namespace

std::vector<ScriptCommand> ScriptParser::Parse(const std::string& text) {
    std::vector<ScriptCommand> out;
    std::istringstream in(text);
    std::string raw;
    // Blank and comment-only lines are skipped but still counted, so the numbers in messages match
    // the file.
    for (int line = 1; std::getline(in, raw); ++line) {
        // The comment is cut before the words are split, so a '#' ends the line even inside an
        // argument. Quotes have no meaning either; arguments divide at white space.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        ScriptCommand cmd;
        cmd.line = line;
        if (!(words >> cmd.name)) continue;
        for (std::string w; words >> w;) cmd.args.push_back(w);
        auto sig = Signatures().find(cmd.name);
        if (sig == Signatures().end()) throw ScriptError(fmt::format("line {}: unknown command '{}'", line, cmd.name));
        const Signature& s = sig->second;
        size_t max = s.required.size() + s.optional.size();
        // For "wait-open" with three arguments the message says it takes 1 to 2, got 3.
        if (cmd.args.size() < s.required.size() || (!s.rest && cmd.args.size() > max))
            throw ScriptError(fmt::format(
                "line {}: '{}' takes {} argument(s), got {}", line, cmd.name,
                s.required.size() == max ? std::to_string(max) : fmt::format("{} to {}", s.required.size(), max),
                cmd.args.size()));
        for (size_t i = 0; i < cmd.args.size() && i < max; ++i) {
            // Past the required arguments the index moves on into the optional ones: in "wait-open
            // Level 5" the 5 has i = 1, which is optional[0], a number of seconds.
            Arg kind = i < s.required.size() ? s.required[i] : s.optional[i - s.required.size()];
            if (!Valid(kind, cmd.args[i]))
                throw ScriptError(fmt::format("line {}: bad argument '{}' for '{}'", line, cmd.args[i], cmd.name));
        }
        out.push_back(std::move(cmd));
    }
    return out;
}

// from_chars ignores the locale and accepts no leading blank or '+'. It must consume the whole
// text, so "5s" is refused, and the isfinite test refuses "inf" and "nan", which it would parse.
std::optional<double> ScriptParser::ReadNumber(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A missing argument makes at() throw, and the runner reports that at the command's line like any
// other exception.
float ScriptCommand::Number(size_t i) const {
    auto value = ScriptParser::ReadNumber(args.at(i));
    if (!value) throw ScriptError(fmt::format("'{}' is not a number", args.at(i)));
    return static_cast<float>(*value);
}

// A file that cannot be opened throws ScriptError as well, but with no line number.
std::vector<ScriptCommand> ScriptParser::ParseFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw ScriptError("script not found: " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str());
}
