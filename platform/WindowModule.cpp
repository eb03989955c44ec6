#include "platform/WindowModule.h"

#include <dlfcn.h>
#include <fmt/format.h>

#include <filesystem>

#include "platform/Log.h"

namespace platform {

const WindowModule::Entry* WindowModule::Get() {
    static const Entry* entry = []() -> const Entry* {
        std::error_code ec;
        const auto dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
        const std::string file = (dir / FILE_NAME).string();
        void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            Log::Write(LogLevel::Error, fmt::format("No window or drawing: {}", dlerror()));
            return nullptr;
        }
        auto get = reinterpret_cast<const Entry* (*)()>(dlsym(library, ENTRY_NAME));
        if (!get) {
            Log::Write(LogLevel::Error, fmt::format("No window or drawing: {} lacks {}", file, ENTRY_NAME));
            return nullptr;
        }
        return get();
    }();
    return entry;
}

std::unique_ptr<Backend> WindowModule::CreateWindow() {
    const Entry* entry = Get();
    return std::unique_ptr<Backend>(entry ? entry->createWindow() : nullptr);
}

std::unique_ptr<Canvas> WindowModule::CreateCanvas() {
    const Entry* entry = Get();
    return std::unique_ptr<Canvas>(entry ? entry->createCanvas() : nullptr);
}

}  // namespace platform
