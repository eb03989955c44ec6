#include "bridges/HttpUrl.h"

#include <strings.h>

#include <algorithm>
#include <charconv>

namespace {

constexpr std::string_view SCHEME = "http://";

// An empty port means the default one.
bool GoodPort(std::string_view port) {
    unsigned number = 0;
    const char* end = port.data() + port.size();
    const auto [stop, problem] = std::from_chars(port.data(), end, number);
    // stop must reach the end, so "80x" fails; "0" and "65536" fail the range, and a number too
    // big for unsigned sets problem.
    return port.empty() || (problem == std::errc() && stop == end && number >= 1 && number <= 65535);
}

}  // namespace

std::optional<HttpUrl> HttpUrl::Parse(std::string_view url, std::string& error) {
    // A space, CR or LF in the request line would end it early and let the rest pass for headers.
    const auto unsafe = std::find_if(url.begin(), url.end(), [](char c) {
        // As a signed char, bytes from 0x80 up would be negative and so be refused as control
        // characters.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
    if (unsafe != url.end()) {
        error =
            "refused: the address has a space or control character at offset " + std::to_string(unsafe - url.begin());
        return std::nullopt;
    }
    if (url.size() < SCHEME.size() || strncasecmp(url.data(), SCHEME.data(), SCHEME.size()) != 0) {
        error = "unsupported address: not http:// or https://";
        return std::nullopt;
    }
    std::string_view rest = url.substr(SCHEME.size());
    rest = rest.substr(0, rest.find('#'));  // a fragment stays with the client
    // npos is the largest size_t, so min() takes whichever is found first; npos itself means the
    // authority is all there is.
    const size_t pathStart = std::min(rest.find('/'), rest.find('?'));
    const std::string_view authority = rest.substr(0, pathStart);
    const std::string_view target = pathStart == std::string_view::npos ? "" : rest.substr(pathStart);
    if (authority.find('@') != std::string_view::npos) {
        error = "refused: user names in the address are not supported";
        return std::nullopt;
    }

    HttpUrl parts;
    std::string_view port;
    if (authority.starts_with('[')) {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos || (close + 1 < authority.size() && authority[close + 1] != ':')) {
            error = "refused: malformed IPv6 host in the address";
            return std::nullopt;
        }
        // The brackets are cut off for the lookup but stay in authority: "[::1]:8080" gives host
        // "::1" and port "8080".
        parts.host = authority.substr(1, close - 1);
        if (close + 1 < authority.size()) port = authority.substr(close + 2);
    } else {
        const size_t colon = authority.find(':');
        parts.host = authority.substr(0, colon);
        if (colon != std::string_view::npos) port = authority.substr(colon + 1);
    }
    if (parts.host.empty()) {
        error = "refused: the address has no host";
        return std::nullopt;
    }
    if (!GoodPort(port)) {
        error = "refused: bad port in the address";
        return std::nullopt;
    }
    parts.port = port.empty() ? "80" : std::string(port);
    parts.authority = authority;
    // The target has to start with a slash: "host?q=1" becomes "/?q=1", and an address with no
    // path asks for "/".
    parts.target = target.empty() ? "/" : target.starts_with('?') ? "/" + std::string(target) : std::string(target);
    return parts;
}
