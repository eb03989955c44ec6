#pragma once
#include <string>

#include "core/ZRKIModule.h"
#include "platform/Singleton.h"

// Where the shipped, read-only data is read from.
class ZRKPath : public ZRKIModule, public platform::Singleton<ZRKPath> {
public:
    platform::Task OnInit() override;

    // Resource path of the screen templates; the UI manager appends the screen name.
    static std::string GetUIPath() { return "UI/"; }

    std::string mSettingName = "Settings";
    // The setting folder with a trailing "/", as the document reader opens it; on the
    // desktop a plain path, so both forms are the same.
    std::string mSettingPath;
    std::string mSettingPath_NoPrefix;

private:
    friend class platform::Singleton<ZRKPath>;
    ZRKPath();
    void ComputePaths();
};
