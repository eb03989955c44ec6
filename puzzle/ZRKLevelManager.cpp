/*
 * Turns level ids into chapter, number and round, checking their form on the way, and builds ids
 * from a chapter and a number.
 */
#include "puzzle/ZRKLevelManager.h"

#include <charconv>

#include "core/ZRKTools.h"

namespace {

int ParseIdPart(const std::string& part, const std::string& levelId) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The whole part must be a positive number: "", "0", "2a" and a value too big for int all
    // fail.
    ZRKTools::Assert(ec == std::errc() && ptr == part.data() + part.size() && value > 0, "malformed level id \"{0}\"",
                     levelId);
    return value;
}

}  // namespace

platform::Task ZRKLevelManager::OnInit() { co_return; }

std::pair<std::string, std::string> ZRKLevelManager::SplitLevelId(const std::string& levelId) {
    size_t sep = levelId.find('_');
    // Exactly one underscore is accepted; an empty half passes here and fails later in
    // ParseIdPart.
    ZRKTools::Assert(sep != std::string::npos && levelId.find('_', sep + 1) == std::string::npos,
                     "malformed level id \"{0}\"", levelId);
    return {levelId.substr(0, sep), levelId.substr(sep + 1)};
}

int ZRKLevelManager::GetLevelChapter(const std::string& levelId) {
    return ParseIdPart(SplitLevelId(levelId).first, levelId);
}

int ZRKLevelManager::GetLevelNum(const std::string& levelId) {
    return ParseIdPart(SplitLevelId(levelId).second, levelId);
}

// Numbers start at 1, so shift to 0 before the remainder: 4 gives 1, 6 gives 3.
int ZRKLevelManager::GetLevelRound(const std::string& levelId) { return (GetLevelNum(levelId) - 1) % 3 + 1; }

std::string ZRKLevelManager::MakeLevelId(int chapter, int levelNum) {
    return std::to_string(chapter) + "_" + std::to_string(levelNum);
}
