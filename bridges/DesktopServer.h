#pragma once
#include <string>

#include "bridges/DesktopJsonFile.h"

// The player's server-side data on the desktop: the file holds what a sync hands out
// ("diamond", "level", "noads"); the diamonds are handed out once. "latestVersion" names
// the newest version of the app.
class DesktopServer {
public:
    static constexpr const char* FILE_NAME = "DesktopServer.json";

    // The sync answer: empty when there is nothing on the server, else {"code", "ret"}.
    std::string Sync();
    // The newest app version the server knows ("latestVersion"); empty when it names none.
    std::string LatestVersion() const;

private:
    DesktopJsonFile mFile{FILE_NAME};
};
