/*
 * Answers a sync and names the newest app version, both from what one Read() of the state file
 * gives.
 */
#include "bridges/DesktopServer.h"

std::string DesktopServer::Sync() {
    if (!mFile.Exists()) return "";
    auto state = mFile.Read();
    if (!state) return nlohmann::json{{"code", 1}}.dump();
    nlohmann::json ret = nlohmann::json::object();
    for (const char* key : {"diamond", "level", "noads"}) {
        const auto& v = (*state)[key];
        ret[key] = v.is_number_integer() ? v.get<int64_t>() : 0;
    }
    (*state)["diamond"] = 0;
    // Written before the answer goes out: if the write fails, the caller gets code 1 and no
    // counts, so the same diamonds are not handed out twice.
    if (!mFile.Write(*state)) return nlohmann::json{{"code", 1}}.dump();
    return nlohmann::json{{"code", 0}, {"ret", ret}}.dump();
}

std::string DesktopServer::LatestVersion() const {
    if (!mFile.Exists()) return "";
    auto state = mFile.Read();
    if (!state) return "";
    auto latest = state->find("latestVersion");
    return latest != state->end() && latest->is_string() ? latest->get<std::string>() : "";
}
