#pragma once
#include <optional>
#include <string>
#include <string_view>

// An http:// address taken apart for the socket and the request line.
struct HttpUrl {
    // The parts of `url`; nullopt, with the reason in `error`, when it cannot be sent safely as given.
    static std::optional<HttpUrl> Parse(std::string_view url, std::string& error);

    std::string host;       // for the resolver: an IPv6 literal without its brackets
    std::string port;       // decimal, "80" when the address has none
    std::string authority;  // the Host header: host and port as written
    std::string target;     // path and query exactly as given; "/" when empty
};
