/*
 * Runs a table of addresses through is_web_address and compares each verdict with the expected
 * one: http and https pass, in capitals too, while other schemes, bare paths, quotes, spaces and a
 * missing host are refused.
 */
#include "frontends/sdl/web_address.hpp"

#include <gtest/gtest.h>

using namespace pediachir;

TEST(WebAddress, OnlyPlainWebPagesGoToTheBrowser) {
    const struct {
        const char* address;
        bool opened;
    } cases[] = {
        {"https://www.example.org/", true},
        {"HTTP://example.org/page?x=1", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"https://example.org/\" && rm -rf ~", false},
        {"https://example.org/a b", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_web_address(c.address), c.opened) << c.address;
}
