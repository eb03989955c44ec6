/*
 * Turns a level document's name into two candidate paths and loads one of them while the object is
 * being constructed. The persistent copy gets the first try, and the shipped one is the fallback.
 */
#include "storage/ZrkLevelConfig.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "core/ZRKTools.h"
#include "platform/Engine.h"

namespace {

// Names come from level records and downloads; they must not reach outside "Data/".
bool IsPlainName(const std::string& name) {
    // Single dots pass the loop below, so a pair is refused here: "1_1_map" is accepted, "a..b" is
    // not.
    if (name.empty() || name.find("..") != std::string::npos) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

}  // namespace

ZrkLevelConfig::ZrkLevelConfig(const std::string& name, bool shippedOnly) {
    if (!IsPlainName(name)) {
        ZRKTools::LogError("Level document name \"{0}\" is not a plain file name", name);
        return;
    }
    const std::string file = CONFIG_PATH + name + ".bytes";
    const std::string abTest = platform::Engine::Get().PersistentDataPath() + AB_TEST_FOLDER + "/" + name + ".bytes";
    std::error_code ec;
    // With the error code, a path that cannot be examined counts as absent instead of throwing.
    if (!shippedOnly && std::filesystem::is_regular_file(abTest, ec)) {
        mIsABTestCopy = init(file, abTest);
        if (mIsABTestCopy) return;
        ZRKTools::LogWarning("A/B test document {0} did not load; using the shipped one", name);
    }
    init(file);
}
