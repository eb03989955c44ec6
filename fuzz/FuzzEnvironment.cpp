/*
 * Sets up the engine once per process for fuzz runs; later calls return at once and share the same
 * folder.
 */
#include "fuzz/FuzzEnvironment.h"

#include <cstdlib>
#include <filesystem>

#include "platform/Engine.h"
#include "platform/Log.h"

void FuzzEnvironment::Prepare() {
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
    platform::Log::SetQuiet(true);
    std::string folder = (std::filesystem::temp_directory_path() / "cropfit-fuzz-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so folder holds the real path afterwards.
    if (!::mkdtemp(folder.data())) std::abort();
    auto& engine = platform::Engine::Get();
    engine.GetClock().SetManual(true);
    engine.SetPersistentDataPath(folder);
    engine.SetSettingsPath(folder);
}
