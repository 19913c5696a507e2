// Fees in the action buttons come from the exact amount with the currency's digits, never through
// binary floating point, and read like every other amount of the card screens (the currency code
// first); a text without a number placeholder stays as it is.
#include "CardFeatures/CardActionScreens.h"
#include "CardFeatures/CardActions/CardActionFrame.h"
#include "VestrelCore/L10n/L10n.h"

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
        const char* locale = "en_US";
    };
    const std::vector<Case> cases{
        {"cards_replace_button_text_with_fee %f %@", "20", "CHF", "Replace for CHF 20.00"},
        {"cards_replace_button_text_with_fee %f %@", "1500", "JPY", "Replace for JPY 1,500"},
        // 16777217 is the first whole number a single-precision float cannot hold.
        {"cards_block_and_replace_button_text_with_fee %f %@", "16777217.05", "EUR",
         "Block and replace for EUR 16,777,217.05"},
        {"cards_blocking_block_button_text %f %@", "0.1", "CHF", "Block for a fee of CHF 0.10"},
        {"cards_replace_button_text", "5", "CHF", "Replace card"},
        // A locale whose currency pattern keeps a blank beside the hidden code: still one blank.
        {"cards_blocking_block_button_text %f %@", "20", "CHF", "Block for a fee of CHF 20.00", "de_CH"},
        {"cards_replace_button_text_with_fee %f %@", "1234.5", "EUR", "Replace for EUR 1\u2019234.50",
         "de_CH"},
        {"cards_replace_button_text_with_fee %f %@", "20", "EUR", "Replace for EUR 20,00", "de_DE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        Locale::setCurrent(Locale(c.locale));
        EXPECT_EQ(feeFormatText(c.key, Amount(*Decimal::parse(c.value), c.currency)), c.expected);
    }
    Locale::setCurrent(Locale("en_US"));
    // The limit sliders' bounds too.
    EXPECT_EQ(L10n::cards_limit_management_change_limit_slider_min_label("100", "CHF"), "Min. CHF 100");
    EXPECT_EQ(L10n::cards_limit_management_change_limit_slider_max_label("5,000", "CHF"), "Max. CHF 5,000");
}

} // namespace
} // namespace hvk::cardstest
