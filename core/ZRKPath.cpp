#include "core/ZRKPath.h"

#include "platform/Engine.h"

// Computed at creation as well, so readers that run before start-up (tools, tests) see them.
ZRKPath::ZRKPath() { ComputePaths(); }

platform::Task ZRKPath::OnInit() {
    ComputePaths();
    co_return;
}

void ZRKPath::ComputePaths() {
    mSettingName = "Settings";
    std::string folder = platform::Engine::Get().SettingsPath();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    mSettingPath = folder;
    mSettingPath_NoPrefix = folder;
}
