/*
 * Appends JSON entries to a file in the persistent folder, opening it for each call.
 */
#include "bridges/JsonLineLog.h"

#include <filesystem>
#include <fstream>

#include "core/ZRKHelper.h"
#include "core/ZRKTools.h"
#include "platform/Engine.h"

std::string JsonLineLog::Path() const {
    return (std::filesystem::path(platform::Engine::Get().PersistentDataPath()) / mFileName).string();
}

bool JsonLineLog::Append(nlohmann::json entry) const {
    entry["time"] = ZRKHelper::Time();
    std::ofstream out(Path(), std::ios::app);
    // Indent -1 keeps the entry on one line, and the replace handler substitutes invalid UTF-8
    // where dump would otherwise throw.
    out << entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.flush();
    if (!out) {
        ZRKTools::LogError("cannot append to {0}", Path());
        return false;
    }
    return true;
}
