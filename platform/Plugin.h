#pragma once

namespace platform {

// Libraries beside the program that are loaded only when a run needs them.
class Plugin {
public:
    // The function `name` of the library `file` beside the executable, loading the library on
    // first use; nullptr, with the reason logged, when either is missing.
    static void* Function(const char* file, const char* name);
    // Whether the library is loaded in this process.
    static bool Loaded(const char* file);
};

}  // namespace platform
