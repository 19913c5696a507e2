/*
 * Checks how locale identifiers become language tags and codes, how amounts become text, and when
 * debug lines are composed. The locale tests share a fixture, because the current locale is
 * process-wide state that `amountText` and the language functions read without being handed it. A
 * test therefore sets the locale first, formats afterwards, and leaves the reset to the fixture.
 * The number of decimals comes from the options or from the shared currency table, and surplus
 * digits are cut, not rounded.
 */
#include "VestrelCore/Models/CurrenciesStore.h"
#include "VestrelCore/Networking/AmountText.h"
#include "VestrelCore/Networking/LocaleCodes.h"
#include "VestrelCore/Networking/MutedLogger.h"
#include "dispatch/ImmediateScheduler.h"
#include "foundation/Locale.h"
#include "reactive/Sources.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

class CurrentLocaleTest : public ::testing::Test {
protected:
    // Drops the override after a test, also when an assertion ended it early, so a locale set here
    // does not reach later tests.
    void TearDown() override { Locale::setCurrent(std::nullopt); }
};

TEST_F(CurrentLocaleTest, LanguageTagAndCode) {
    struct Row {
        const char* identifier;
        const char* tag;
        const char* code;
    };
    // Underscores become hyphens in the tag, and the code is the part before the first one. Where
    // that part is empty, as in "_CH", the code falls back to "en" while the tag stays "-CH".
    for (const Row& row :
         {Row{"de_CH", "de-CH", "de"}, Row{"fr_CH", "fr-CH", "fr"}, Row{"en", "en", "en"},
          Row{"it_CH_POSIX", "it-CH-POSIX", "it"}, Row{"_CH", "-CH", "en"}, Row{"", "", "en"}}) {
        Locale::setCurrent(Locale(row.identifier));
        EXPECT_EQ(currentLanguageTag(), row.tag) << row.identifier;
        EXPECT_EQ(currentLanguageCode(), row.code) << row.identifier;
    }
}

// `value` must parse as a decimal, as the result is dereferenced at once.
Amount amount(const char* value, const char* currency) {
    return Amount(*Decimal::parse(value), currency);
}

TEST_F(CurrentLocaleTest, AmountTextCutsAndSigns) {
    Locale::setCurrent(Locale("en_US"));
    struct Row {
        Amount value;
        AmountTextOptions options;
        std::string expected;
    };
    // Cutting shows in 1234.567 giving 1,234.56 where rounding would give 1,234.57, and in 99.99
    // giving 99 at zero digits. `showPlusSign` marks positive amounts; zero stays unsigned.
    const Row rows[] = {
        {amount("1234.567", "CHF"), {.fractionDigits = 2, .useCurrencyDecimals = false}, "CHF 1,234.56"},
        {amount("-1234.567", "CHF"), {.fractionDigits = 2, .useCurrencyDecimals = false}, "-CHF 1,234.56"},
        {amount("1234.567", "CHF"), {}, "CHF 1,234.56"}, // unknown currencies get 2 digits
        {amount("1234.567", "XYZ"), {}, "XYZ 1,234.56"},
        {amount("5", "CHF"), {.showPlusSign = true}, "+CHF 5.00"},
        {amount("-5", "CHF"), {.showPlusSign = true}, "-CHF 5.00"},
        {amount("0", "CHF"), {.showPlusSign = true}, "CHF 0.00"},
        {amount("99.99", "CHF"),
         {.hideCurrency = true, .fractionDigits = 0, .useCurrencyDecimals = false},
         "99"},
    };
    for (const auto& row : rows) {
        std::string text = amountText(row.value, row.options);
        // The spacing around the currency is the formatter's; compare without no-break spaces.
        for (const std::string nbsp : {"\xC2\xA0", "\xE2\x80\xAF"})
            for (auto at = text.find(nbsp); at != std::string::npos; at = text.find(nbsp))
                text.replace(at, nbsp.size(), " ");
        const auto trimmed = text.substr(text.find_first_not_of(' '), text.find_last_not_of(' ') + 1);
        EXPECT_EQ(trimmed, row.expected) << row.value.value.description();
        // The currency code has to be absent exactly when `hideCurrency` is set.
        EXPECT_EQ(trimmed.find("CHF") == std::string::npos && trimmed.find("XYZ") == std::string::npos,
                  row.options.hideCurrency);
    }
}

// Amounts follow the device's locale: its grouping, its decimal mark and where it puts the sign.
TEST_F(CurrentLocaleTest, AmountTextGroupsInTheCurrentLocale) {
    struct Row {
        const char* locale;
        const char* value;
        std::string expected;
    };
    const std::string apostrophe = "\xE2\x80\x99"; // CLDR's Swiss grouping mark
    const Row rows[] = {
        {"de_CH", "264918.20", "CHF 264" + apostrophe + "918.20"},
        {"de_CH", "-420000", "CHF-420" + apostrophe + "000.00"},
        {"de_CH", "1234567.891", "CHF 1" + apostrophe + "234" + apostrophe + "567.89"},
        {"en_CH", "264918.20", "CHF 264" + apostrophe + "918.20"},
        {"en_CH", "-420000", "CHF-420" + apostrophe + "000.00"},
        {"en_US", "264918.20", "CHF 264,918.20"},
        {"en_US", "-420000", "-CHF 420,000.00"},
        {"de_DE", "264918.20", "264.918,20 CHF"},
    };
    for (const auto& row : rows) {
        Locale::setCurrent(Locale(row.locale));
        std::string text = amountText(amount(row.value, "CHF"));
        for (const std::string nbsp : {"\xC2\xA0", "\xE2\x80\xAF"})
            for (auto at = text.find(nbsp); at != std::string::npos; at = text.find(nbsp))
                text.replace(at, nbsp.size(), " ");
        EXPECT_EQ(text, row.expected) << row.locale << " " << row.value;
    }
}

TEST_F(CurrentLocaleTest, AmountTextTakesTheCurrencyTableDigits) {
    Locale::setCurrent(Locale("en_US"));
    // The immediate scheduler delivers the table during `load`, so it is in place before the first
    // amount is formatted.
    auto store = CurrenciesStore::make(ImmediateScheduler::shared());
    store->load(Just(CurrenciesStore::CurrencyDecimals{{"JPY", 0}, {"BHD", 3}, {"CHF", 2}}));
    // `amountText` receives no store, so the loaded one has to act as the shared store while `use`
    // lives.
    CurrenciesStore::SharedOverride use(store);
    struct Row {
        Amount value;
        std::string digits;
    };
    for (const Row& row : {Row{amount("1234.5678", "JPY"), "1,234"}, Row{amount("1.2345", "BHD"), "1.234"},
                           Row{amount("1.999", "CHF"), "1.99"}, Row{amount("1.999", "EUR"), "1.99"}}) {
        const std::string text = amountText(row.value, {.hideCurrency = true});
        EXPECT_NE(text.find(row.digits), std::string::npos) << text;
        // The search alone would accept "1.2345" for "1.234", so no digit or separator may follow
        // the match.
        EXPECT_EQ(text.find_first_of("0123456789.,", text.find(row.digits) + row.digits.size()),
                  std::string::npos)
            << text;
    }
    // Fixed digits ignore the table.
    EXPECT_NE(amountText(amount("7.5", "JPY"),
                         {.hideCurrency = true, .fractionDigits = 2, .useCurrencyDecimals = false})
                  .find("7.50"),
              std::string::npos);
}

TEST(MutedLogger, ComposesDebugLinesOnlyInDebugBuilds) {
    const MutedLogger logger;
    logger.debug("token=secret");
    logger.error("ignored");
    int composed = 0;
    // The line is built by a callable so that its cost can be skipped: with `NDEBUG` defined the
    // callable does not run, otherwise it runs once.
    debugDiagnostic([&] {
        ++composed;
        return std::string("NETPERF test line");
    });
#ifdef NDEBUG
    EXPECT_EQ(composed, 0);
#else
    EXPECT_EQ(composed, 1);
#endif
}

} // namespace
} // namespace hvk
