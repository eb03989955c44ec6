#pragma once
#include <string>

// Text made safe to stand as one value in a URL's query: every byte but the unreserved
// characters percent-encoded, so it can never end the value or start another.
class QueryText {
public:
    static std::string Encode(const std::string& text);
};
