/*
 * Fetches the library's function table once and wraps each raw pointer its functions return in a
 * unique_ptr, null without a table.
 */
#include "platform/WindowModule.h"

#include "platform/Plugin.h"

namespace platform {

const WindowModule::Entry* WindowModule::Get() {
    // Initialised once, even under concurrent first calls; a nullptr result is kept too, so
    // failure is not retried.
    static const Entry* entry = [] {
        auto get = reinterpret_cast<const Entry* (*)()>(Plugin::Function(FILE_NAME, ENTRY_NAME));
        return get ? get() : nullptr;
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

std::unique_ptr<Sketch> WindowModule::CreateSketch(int width, int height, const std::string& dataPath) {
    const Entry* entry = Get();
    // The callee borrows dataPath's characters, which belong to the caller's string.
    return std::unique_ptr<Sketch>(entry ? entry->createSketch(width, height, dataPath.c_str()) : nullptr);
}

}  // namespace platform
