#include "foundation/AsciiText.h"

#include <gtest/gtest.h>

#include <clocale>

namespace hvk {
namespace {

TEST(AsciiText, RulesIgnoreTheLocaleAndBytesBeyondAscii) {
    // A Turkish locale lowers "I" to a dotless i in std::tolower; protocol texts must not follow.
    std::setlocale(LC_CTYPE, "tr_TR.UTF-8");
    EXPECT_EQ(ascii::lowercased("Set-Cookie: ID=\xC3\x84"), "set-cookie: id=\xC3\x84");
    std::setlocale(LC_CTYPE, "C");
    EXPECT_TRUE(ascii::equalsIgnoringCase("LocalHost", "localhost"));
    EXPECT_FALSE(ascii::equalsIgnoringCase("localhost", "localhost."));
    EXPECT_FALSE(ascii::equalsIgnoringCase("\xC3\x84", "\xC3\xA4")); // no case folding beyond ASCII

    EXPECT_EQ(ascii::trimmed(" \t value \t"), "value");
    EXPECT_EQ(ascii::trimmed(" \r\n", " \t\r\n"), "");
    EXPECT_EQ(ascii::trimmed("\r\nv\r\n"), "\r\nv\r\n");

    const std::pair<char, int> digits[] = {{'0', 0},  {'9', 9},  {'a', 10},   {'F', 15},
                                           {'g', -1}, {'/', -1}, {'\xff', -1}};
    for (auto [c, value] : digits)
        EXPECT_EQ(ascii::hexDigitValue(c), value) << c;
}

} // namespace
} // namespace hvk
