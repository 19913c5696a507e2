/*
 * Checks the key conversion against a table, each entry once into an empty string and once behind
 * existing text.
 */
#include "json/CodingOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace hvk::json {
namespace {

TEST(SnakeCase, convertsWordsAndKeepsOuterUnderscores) {
    // Outer underscores stay; inner runs go and the next letter turns upper case, the others
    // keeping theirs: iban_QR gives ibanQR, x_9y_z gives x9yZ.
    const std::pair<const char*, const char*> cases[] = {
        {"value_date", "valueDate"},
        {"booking_date_time", "bookingDateTime"},
        {"bookingDate", "bookingDate"},
        {"_leading", "_leading"},
        {"_leading_key", "_leadingKey"},
        {"trailing_", "trailing_"},
        {"__both_ends__", "__bothEnds__"},
        {"a__b", "aB"},
        {"a_1", "a1"},
        {"iban_QR", "ibanQR"},
        {"_", "_"},
        {"___", "___"},
        {"", ""},
        {"already", "already"},
        {"a_Bc_dE", "aBcDE"},
        {"x_9y_z", "x9yZ"},
    };
    for (const auto& [input, expected] : cases) {
        std::string out;
        convertFromSnakeCase(input, out);
        EXPECT_EQ(out, expected) << input;
        // The result is appended: _leading must give k:_leading, its underscore still counted as
        // leading.
        std::string appended = "k:";
        convertFromSnakeCase(input, appended);
        EXPECT_EQ(appended, std::string("k:") + expected) << input;
    }
}

} // namespace
} // namespace hvk::json
