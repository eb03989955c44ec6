#pragma once
#include <string>

#include "bridges/Plugin.h"

// Handle of one plug-in class: its name and the plug-in that serves it.
class PluginClass {
public:
    PluginClass() = default;
    PluginClass(Plugin* plugin, std::string className) : mPlugin(plugin), mClassName(std::move(className)) {}

    platform::Value CallStatic(const std::string& method, const platform::Args& args = {}) const {
        return mPlugin ? mPlugin->CallStatic(mClassName, method, args) : platform::Value(std::string());
    }

private:
    Plugin* mPlugin = nullptr;
    std::string mClassName;
};
