/*
 * Percent-encodes a string byte by byte.
 */
#include "bridges/QueryText.h"

#include <cctype>

std::string QueryText::Encode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so bytes above 127 stay valid for isalnum and as hex indexes.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}
