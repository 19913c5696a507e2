// Fees in the action buttons come from the exact amount with the currency's digits, never through
// binary floating point; a text without a number placeholder stays as it is.
#include "CardFeatures/CardActionScreens.h"
#include "CardFeatures/CardActions/CardActionFrame.h"

#include <string>
#include <vector>

namespace hvk::cardstest {
namespace {

using CardActionFeeText = CardActionTest;

TEST_F(CardActionFeeText, TheNumberIsWrittenFromTheDecimalWithTheCurrencysDigits) {
    struct Case {
        const char* key;
        const char* value;
        const char* currency;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"cards_replace_button_text_with_fee %f %@", "20", "CHF", "Replace for 20.00 CHF"},
        {"cards_replace_button_text_with_fee %f %@", "1500", "JPY", "Replace for 1,500 JPY"},
        // 16777217 is the first whole number a single-precision float cannot hold.
        {"cards_block_and_replace_button_text_with_fee %f %@", "16777217.05", "EUR",
         "Block and replace for 16,777,217.05 EUR"},
        {"cards_blocking_block_button_text %f %@", "0.1", "CHF", "Block for a fee of 0.10 CHF"},
        {"cards_replace_button_text", "5", "CHF", "Replace card"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(feeFormatText(c.key, Amount(*Decimal::parse(c.value), c.currency)), c.expected);
    }
}

} // namespace
} // namespace hvk::cardstest
