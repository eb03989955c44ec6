#pragma once
#include <curl/curl.h>

// libcurl, loaded by the network thread at its first https:// request rather than by every start:
// linking it maps some thirty libraries (TLS, Kerberos, directory access) before main, which
// was most of a short headless run.
class CurlLibrary {
public:
    // The library, initialised; nullptr, with the reason logged once, when it cannot be loaded.
    static const CurlLibrary* Get();

    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_multi_poll) multi_poll;
    decltype(&curl_multi_wakeup) multi_wakeup;
    decltype(&curl_multi_cleanup) multi_cleanup;

    // The library's file (its soname).
    static constexpr const char* FILE_NAME = "libcurl.so.4";

private:
    CurlLibrary() = default;
    bool Load();
};
