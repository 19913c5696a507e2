/*
 * Renders AmountView in a TestHost and reads back its text element: the string shown, the spoken
 * label, the colour and the font. The number of decimals depends on a CurrenciesStore, so each
 * test first calls useTable(), which builds a store and installs it as the shared one, and only
 * then hosts a view. The table is filled beforehand, sent while the view is up, or left empty to
 * see whether the view asks for it.
 */
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/CurrenciesStore.h"
#include "VestrelCore/Models/CurrencyText.h"
#include "VestrelCore/UI/AmountView.h"
#include "dispatch/ImmediateScheduler.h"
#include "foundation/Locale.h"
#include "reactive/Sources.h"
#include "reactive/Subjects.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace hvk {
namespace {

/// The formatter's spaces (no-break, narrow no-break) read as plain ones, ends trimmed.
std::string plainSpacedAmount(std::string text) {
    // Both spaces take several bytes in UTF-8, so the whole sequence is replaced. Searching from
    // the start again comes to an end because the plain space put in contains neither of them.
    for (const std::string space : {"\xC2\xA0", "\xE2\x80\xAF"})
        for (auto at = text.find(space); at != std::string::npos; at = text.find(space))
            text.replace(at, space.size(), " ");
    return trimmingWhiteSpace(text);
}

// The text has to be a valid number, as the result is dereferenced without a check.
Decimal decimalOf(const char* text) {
    return *Decimal::parse(text);
}

class AmountViewTest : public ::testing::Test {
protected:
    void SetUp() override { Locale::setCurrent(Locale("en_US")); }
    void TearDown() override { Locale::setCurrent(std::nullopt); }

    /// A store whose table is `table` (empty: never loaded), made what `shared()` answers.
    void useTable(CurrenciesStore::CurrencyDecimals table) {
        // The immediate scheduler runs its work at once, so a test need not wait for a table given
        // here.
        store = CurrenciesStore::make(ImmediateScheduler::shared());
        if (!table.empty())
            store->load(Just(std::move(table)));
        // emplace() destroys the previous override before it creates the next, so two never
        // overlap when a test calls this for every row.
        override_.emplace(store);
    }

    // The flags go by position: hide the currency, bold, plus sign, discard the decimals. All are
    // off here, and the colours after them are for negative and positive amounts.
    static AmountView plain(const char* amount, const char* currency) {
        return AmountView(decimalOf(amount), currency, false, false, false, false,
                          ColorAssets::semanticNegative500(), ColorAssets::typographyText());
    }

    std::shared_ptr<CurrenciesStore> store;

private:
    // Declared after store and so destroyed before it: the override ends while the fixture still
    // holds the store.
    std::optional<CurrenciesStore::SharedOverride> override_;
};

TEST_F(AmountViewTest, ShownAndSpokenTextsFollowTheFlagsAndTheCurrencyTable) {
    struct Row {
        const char* name;
        const char* amount;
        const char* currency;
        CurrenciesStore::CurrencyDecimals table;
        bool hideCurrency, plusSign, discardDecimals;
        const char* shown;
        const char* spoken;
    };
    const CurrenciesStore::CurrencyDecimals swiss{{"CHF", 2}, {"JPY", 0}, {"BHD", 3}};
    // The table decides where the amount is cut: 1.23456 keeps three decimals as BHD, and
    // 1234.5678 keeps none as JPY. A code that is not found gets two, which is also what happens
    // to "bhd", since the lookup minds the case although the text shows capitals.
    const Row rows[] = {
        {"cut toward zero", "1234.567", "CHF", swiss, false, false, false, "CHF 1,234.56", "CHF 1,234.56"},
        {"negative cut toward zero", "-1234.567", "CHF", swiss, false, false, false, "-CHF 1,234.56",
         "-CHF 1,234.56"},
        {"currency hidden, still spoken", "1234.567", "CHF", swiss, true, false, false, "1,234.56", "CHF 1,234.56"},
        {"decimals discarded, never rounded up", "1234.99", "CHF", swiss, false, false, true, "CHF 1,234",
         "CHF 1,234"},
        {"plus sign where the minus goes, not spoken", "50", "CHF", swiss, false, true, false, "+CHF 50.00",
         "CHF 50.00"},
        {"no plus sign on zero", "0", "CHF", swiss, false, true, false, "CHF 0.00", "CHF 0.00"},
        {"no plus sign on a negative amount", "-50", "CHF", swiss, false, true, false, "-CHF 50.00", "-CHF 50.00"},
        {"the currency's own digits", "1234.5678", "JPY", swiss, false, false, false, "JPY 1,234", "JPY 1,234"},
        {"three digits", "1.23456", "BHD", swiss, false, false, false, "BHD 1.234", "BHD 1.234"},
        {"missing from the table", "1.23456", "XYZ", swiss, false, false, false, "XYZ 1.23", "XYZ 1.23"},
        {"empty table", "1.23456", "BHD", {}, false, false, false, "BHD 1.23", "BHD 1.23"},
        {"lower-case code: not in the table, shown upper case", "1.23456", "bhd", swiss, false, false, false,
         "BHD 1.23", "BHD 1.23"},
    };
    for (const auto& row : rows) {
        useTable(row.table);
        TestHost host(AmountView(decimalOf(row.amount), row.currency, row.hideCurrency, false, row.plusSign,
                                 row.discardDecimals, std::nullopt, std::nullopt));
        auto text = host.find(byKind(ElementKind::text));
        EXPECT_EQ(plainSpacedAmount(text.text()), row.shown) << row.name;
        const auto label = text.accessibilityLabel();
        // The label's argument is the spoken amount; compare it inside the localized frame.
        const auto frame = L10n::generic_amount_voice("#");
        // Marks where the amount sits in the localized sentence, whose wording the test does not
        // need to know.
        const auto hash = frame.find('#');
        ASSERT_NE(hash, std::string::npos);
        // Keeps the subtraction below from wrapping around, as both sizes are unsigned.
        ASSERT_GE(label.size(), frame.size() - 1) << row.name;
        EXPECT_EQ(label.substr(0, hash), frame.substr(0, hash)) << row.name;
        // Without its "#" the frame is one byte shorter, and what the label has beyond that is the
        // amount: a frame of 10 bytes and a label of 21 leave 21 - 9 = 12.
        const auto spoken = label.substr(hash, label.size() - (frame.size() - 1));
        EXPECT_EQ(plainSpacedAmount(spoken), row.spoken) << row.name;
    }
}

TEST_F(AmountViewTest, TheColourFollowsTheExactAmountNotTheCutText) {
    useTable({});
    const auto negative = ColorAssets::semanticNegative500();
    const auto positive = ColorAssets::semanticPositive500();
    struct Row {
        const char* amount;
        std::optional<Color> negativeColour, positiveColour;
        std::optional<Color> expected;
    };
    // Zero takes the plain text colour, with or without a minus. A missing colour for the amount's
    // sign gives no colour at all; neither the plain one nor that of the other sign steps in.
    const Row rows[] = {
        {"0", negative, positive, ColorAssets::typographyText()},
        {"-0.00", negative, positive, ColorAssets::typographyText()},
        {"-0.001", negative, positive, negative}, // shown as "-CHF 0.00", still negative
        {"0.001", negative, positive, positive},
        {"-12", negative, positive, negative},
        {"12", negative, positive, positive},
        {"-12", std::nullopt, positive, std::nullopt},
        {"12", negative, std::nullopt, std::nullopt},
    };
    for (const auto& row : rows) {
        TestHost host(AmountView(decimalOf(row.amount), "CHF", false, false, false, false, row.negativeColour,
                                 row.positiveColour));
        EXPECT_EQ(host.find(byKind(ElementKind::text)).foregroundColor(), row.expected) << row.amount;
    }
}

TEST_F(AmountViewTest, BoldTextTakesTheBoldVariantOfTheEnvironmentFontOnly) {
    useTable({});
    {
        // Bold is asked for, but without a font in the environment there is nothing to derive a
        // variant from, so none is set.
        TestHost host(AnyView(AmountView(decimalOf("1"), "CHF", false, true, false, false, {}, {})));
        EXPECT_EQ(host.find(byKind(ElementKind::text)).font(), std::nullopt);
    }
    for (bool bold : {false, true}) {
        TestHost host(AnyView(AmountView(decimalOf("1"), "CHF", false, bold, false, false, {}, {})).font(Font::body));
        EXPECT_EQ(host.find(byKind(ElementKind::text)).font(), bold ? Font::body.bold() : Font::body);
    }
}

TEST_F(AmountViewTest, TheDecimalsChangeWhenTheCurrencyTableArrives) {
    useTable({});
    PassthroughSubject<CurrenciesStore::CurrencyDecimals, Never> answer;
    // The subject has sent nothing yet, so the view first appears with the two decimals of an
    // unknown currency.
    store->load(answer);
    TestHost host(plain("1.23456", "BHD"));
    EXPECT_EQ(plainSpacedAmount(host.find(byKind(ElementKind::text)).text()), "BHD 1.23");
    answer.send({{"BHD", 3}});
    // Lets the host take in the new table before the text is looked up again.
    host.runUntilIdle();
    EXPECT_EQ(plainSpacedAmount(host.find(byKind(ElementKind::text)).text()), "BHD 1.234");
}

TEST_F(AmountViewTest, ComingOnScreenAsksTheStoreToLoadOnlyWhileItCan) {
    struct Row {
        bool loggedIn;
        CurrenciesStore::CurrencyDecimals table;
        int expectedRequests;
    };
    // Just the first row meets both conditions, being logged in and having no table; each of the
    // others fails one of them.
    for (const Row& row : {Row{true, {}, 1}, Row{false, {}, 0}, Row{true, {{"CHF", 2}}, 0}}) {
        useTable(row.table);
        int requests = 0;
        // Set before the view is hosted, because its appearance is what triggers the request.
        store->setSource({.isFullyLoggedIn = [&] { return row.loggedIn; },
                          .currencyDecimals =
                              [&]() -> std::optional<CurrenciesStore::CurrencyDecimalsPublisher> {
                              ++requests;
                              // Without a publisher nothing is loaded, so the table stays as it
                              // was and only the call is counted.
                              return std::nullopt;
                          }});
        TestHost host(plain("1", "CHF"));
        EXPECT_EQ(requests, row.expectedRequests) << row.loggedIn << " " << row.table.size();
    }
}

} // namespace
} // namespace hvk
