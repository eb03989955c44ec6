/*
 * Opens libcurl at run time and fills a table of its functions, which callers use in place of
 * linked symbols. Get runs Load on its first call and remembers the outcome, so a failure is not
 * retried and later calls return nullptr without logging again.
 */
#include "bridges/CurlLibrary.h"

#include <dlfcn.h>
#include <fmt/format.h>

#include <string>

#include "platform/Log.h"

namespace {

template <typename F>
bool Resolve(void* library, const char* name, F& out) {
    // The caller's pointer type, taken from curl's own declaration, gives the untyped symbol its
    // signature.
    out = reinterpret_cast<F>(dlsym(library, name));
    return out != nullptr;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    // Loaded once and kept for the process: unloading TLS libraries mid-run is not safe.
    static CurlLibrary library;
    // A static initialiser runs once even when threads race to it, so no caller sees a half-filled
    // table.
    static const bool loaded = library.Load();
    return loaded ? &library : nullptr;
}

bool CurlLibrary::Load() {
    void* handle = dlopen(FILE_NAME, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror may return null, and fmt must not be given a null string.
        const char* why = dlerror();
        platform::Log::Write(platform::LogLevel::Error,
                             fmt::format("No network: {} could not be loaded ({})", FILE_NAME, why ? why : "?"));
        return false;
    }
    decltype(&curl_global_init) global_init = nullptr;
    // The chain stops at the first missing symbol.
    bool all =
        Resolve(handle, "curl_global_init", global_init) && Resolve(handle, "curl_easy_init", easy_init) &&
        Resolve(handle, "curl_easy_setopt", easy_setopt) && Resolve(handle, "curl_easy_getinfo", easy_getinfo) &&
        Resolve(handle, "curl_easy_strerror", easy_strerror) && Resolve(handle, "curl_easy_cleanup", easy_cleanup) &&
        Resolve(handle, "curl_multi_init", multi_init) && Resolve(handle, "curl_multi_add_handle", multi_add_handle) &&
        Resolve(handle, "curl_multi_remove_handle", multi_remove_handle) &&
        Resolve(handle, "curl_multi_perform", multi_perform) &&
        Resolve(handle, "curl_multi_info_read", multi_info_read) && Resolve(handle, "curl_multi_poll", multi_poll) &&
        Resolve(handle, "curl_multi_wakeup", multi_wakeup) && Resolve(handle, "curl_multi_cleanup", multi_cleanup);
    // global_init has to succeed before any other curl call, and is itself callable only if every
    // symbol was found.
    if (!all || global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        platform::Log::Write(platform::LogLevel::Error, fmt::format("No network: {} is not usable", FILE_NAME));
        dlclose(handle);
        return false;
    }
    return true;
}
