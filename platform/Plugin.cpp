/*
 * Looks for libraries in the folder of the running executable, read from /proc/self/exe, and
 * resolves functions in them by name. Function leaves the library open, since the pointer it
 * returns is good only while the library stays loaded.
 */
#include "platform/Plugin.h"

#include <dlfcn.h>
#include <fmt/format.h>

#include <filesystem>
#include <string>

#include "platform/Log.h"

namespace platform {
namespace {

std::string Beside(const char* file) {
    std::error_code ec;
    return (std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / file).string();
}

}  // namespace

void* Plugin::Function(const char* file, const char* name) {
    const std::string path = Beside(file);
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        Log::Write(LogLevel::Error, fmt::format("Library not loaded: {}", dlerror()));
        return nullptr;
    }
    void* function = dlsym(library, name);
    if (!function) Log::Write(LogLevel::Error, fmt::format("Library {} lacks {}", path, name));
    return function;
}

bool Plugin::Loaded(const char* file) {
    // RTLD_NOLOAD gives a handle only for a library already loaded and loads nothing itself.
    void* library = dlopen(Beside(file).c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (library) dlclose(library);  // only the reference just taken
    return library != nullptr;
}

}  // namespace platform
