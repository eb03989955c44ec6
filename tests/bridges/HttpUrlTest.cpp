/*
 * Checks how HttpUrl::Parse splits an address into the parts a socket and a request line need, and
 * with which reason it turns others down. Both tests run a table through the parser, which returns
 * a value that tests false on failure and fills the error text passed in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridges/HttpUrl.h"

namespace {

TEST(HttpUrlTest, AnAddressIsTakenApartForTheSocketAndTheRequestLine) {
    struct Case {
        std::string url, host, port, authority, target;
    };
    // The host loses its IPv6 brackets while the authority keeps them. A missing port becomes 80
    // without appearing in the authority, "?q=1" gains a leading slash, and "#top" is dropped.
    const std::vector<Case> cases = {
        {"http://reports.example", "reports.example", "80", "reports.example", "/"},
        {"http://[::1]:8420/x?y=1", "::1", "8420", "[::1]:8420", "/x?y=1"},
        {"HTTP://h:8420?q=1", "h", "8420", "h:8420", "/?q=1"},
        {"http://h/a.php?option=1,2,'0103'#top", "h", "80", "h", "/a.php?option=1,2,'0103'"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto url = HttpUrl::Parse(c.url, error);
        // Must stop the test here, since the lines below dereference the result.
        ASSERT_TRUE(url) << c.url << ": " << error;
        EXPECT_EQ(url->host, c.host) << c.url;
        EXPECT_EQ(url->port, c.port) << c.url;
        EXPECT_EQ(url->authority, c.authority) << c.url;
        EXPECT_EQ(url->target, c.target) << c.url;
    }
}

TEST(HttpUrlTest, AnAddressThatCannotBeSentAsGivenIsRefusedWithItsReason) {
    struct Case {
        std::string url, error;
    };
    const std::vector<Case> cases = {
        {"http://h/a b", "refused: the address has a space or control character at offset 10"},
        {"http:///x", "refused: the address has no host"},
        {"http://:80/x", "refused: the address has no host"},
        {"http://[]:80/x", "refused: the address has no host"},
        {"http://h:0/", "refused: bad port in the address"},
        {"http://h:65536/", "refused: bad port in the address"},
        {"http://h:80x/", "refused: bad port in the address"},
        {"http://h:-1/", "refused: bad port in the address"},
        {"http://[::1/", "refused: malformed IPv6 host in the address"},
        {"http://[::1]x/", "refused: malformed IPv6 host in the address"},
        {"http://user@h/", "refused: user names in the address are not supported"},
        {"ftp://h/", "unsupported address: not http:// or https://"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(HttpUrl::Parse(c.url, error)) << c.url;
        EXPECT_EQ(error, c.error) << c.url;
    }
}

}  // namespace
