// How a code field reads what is typed or pasted: the separators people write between the groups
// of a code go, every other character stays as typed, and a text longer than the code is no code.
#include "VestrelOneApp/Activation/SecureCodeInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk::secure_code_input_tests {
namespace {

TEST(SecureCodeInputTest, SeparatorsGoAndTheLengthIsChecked) {
    struct Case {
        const char* what;
        std::string text;
        int total;
        std::string code;
        bool tooLong;
    };
    const std::string activation = "1321763050571793";
    const std::vector<Case> cases{
        {"blanks, as the letter prints it", "1321 7630 5057 1793", 16, activation, false},
        {"dashes", "1321-7630-5057-1793", 16, activation, false},
        {"non-breaking spaces", "1321\u00A07630\u00A05057\u00A01793", 16, activation, false},
        {"narrow and thin spaces", "1321\u202F7630\u20095057\u20071793", 16, activation, false},
        {"typographic dashes and the minus sign", "1321\u20137630\u20115057\u22121793", 16, activation, false},
        {"blanks around it and a line break after it", "  1321 7630 5057 1793\r\n", 16, activation, false},
        {"a tab and invisible breaks", "1321\t7630\u200B5057\uFEFF1793", 16, activation, false},
        {"several separators in a row", "1321 - 7630 -- 5057  1793", 16, activation, false},
        {"an SMS code in two groups", "123 456", 6, "123456", false},
        {"part of a code", "1321 76", 16, "132176", false},
        {"only separators", " - \u00A0", 6, "", false},
        {"one digit too many", "1321 7630 5057 17934", 16, "13217630505717934", true},
        {"a longer SMS code", "1234567", 6, "1234567", true},
        {"a text around the code", "Code: 123456", 6, "Code:123456", true},
        {"letters stay as typed", "abcd EFGH ijkl MNOP", 16, "abcdEFGHijklMNOP", false},
        {"a letter in a number code is sent as typed", "12a 456", 6, "12a456", false},
        {"an emoji joined by zero-width joiners is one character",
         "1\U0001F468\u200D\U0001F469\u200D\U0001F467 2345", 6, "1\U0001F468\u200D\U0001F469\u200D\U0001F4672345",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto input = readSecureCodeInput(c.text, c.total);
        EXPECT_EQ(input.code, c.code);
        EXPECT_EQ(input.tooLong, c.tooLong);
    }
}

TEST(SecureCodeInputTest, BytesThatAreNoUtf8StayAndAreNoSeparator) {
    // An overlong encoding of a blank, a lone continuation byte and a cut sequence.
    const std::string text = "12\xC0\xA0" "3\x80" "4\xE2\x80";
    EXPECT_EQ(readSecureCodeInput(text, 16).code, text);
}

} // namespace
} // namespace hvk::secure_code_input_tests
