/*
 * Checks the finance manager models: the left-to-spend figures with their derived title and
 * progress, the module configuration, and the account list. Most tests decode a JSON text, look at
 * the fields or derived values, and encode again to see which keys survive. Rounding follows the
 * current currency table, and titles follow the current locale and time zone, so the tests that
 * depend on them install scopes before decoding or asking for the title. Missing optional fields
 * are accepted, whereas present fields of the wrong type must raise a DecodingError.
 */
#include "VestrelCore/Models/ContovistaAccountsResponse.h"
#include "VestrelCore/Models/ContovistaConfiguration.h"
#include "VestrelCore/Models/LeftToSpend.h"

#include "ModelsTestSupport.h"
#include "foundation/TimeZone.h"

#include <gtest/gtest.h>

#include <string>

namespace hvk {
namespace {

using fixtures::TimeZoneScope;

using fixtures::CurrencyTableScope;
using fixtures::decoded;
using fixtures::encoded;
using fixtures::LocaleScope;

// Returns a bare member without enclosing braces, so that callers can append further members
// before closing the object. perMonth is inserted unquoted and must be a JSON number:
// amounts("120") gives "value": 120. The daily amount is fixed, as these tests vary the monthly
// one.
std::string amounts(const char* perMonth) {
    return std::string(R"("leftToSpend": {"perMonth": {"value": )") + perMonth +
           R"(, "currency": "CHF"}, "perDay": {"value": 10, "currency": "CHF"}})";
}

// With no amounts at all, the derived values are nullopt rather than false or zero, while the
// title falls back to an empty text.
TEST(LeftToSpend, EmptyObjectHasNothingToShow) {
    const auto empty = decoded<LeftToSpend>("{}");
    EXPECT_EQ(empty, LeftToSpend{});
    EXPECT_EQ(empty.sliderItemTitle(), "");
    EXPECT_EQ(empty.progressValue(), std::nullopt);
    EXPECT_EQ(empty.hasAmountLeft(), std::nullopt);
    EXPECT_EQ(encoded(empty), "{}");
}

TEST(LeftToSpend, ThePlaceholderIsOneFixedModelWithTheLoadingFigures) {
    const LeftToSpend& placeholder = LeftToSpend::placeholder();
    // Compares addresses, not contents: repeated calls must hand out the same object.
    EXPECT_EQ(&placeholder, &LeftToSpend::placeholder());
    ASSERT_TRUE(placeholder.leftToSpend);
    EXPECT_EQ(placeholder.leftToSpend->perMonth, Amount(Decimal(9999), "CHF"));
    EXPECT_EQ(placeholder.leftToSpend->perDay, Amount(Decimal(999), "CHF"));
    EXPECT_EQ(placeholder.progress, 100);
    EXPECT_EQ(placeholder.totalIncome, Amount(Decimal(9999), "CHF"));
    EXPECT_EQ(placeholder.endDate, Date::distantFuture());
    EXPECT_FALSE(placeholder.action);
}

TEST(LeftToSpend, ProgressAndAmountLeftFollowTheMonthlyAmount) {
    struct Case {
        const char* perMonth;
        const char* progress; // nullptr: absent
        bool amountLeft;
        double progressValue;
    };
    // Without an amount left the progress is 1.0 whatever was sent, as for 0 with 50. With an
    // amount left, the sent progress has a lower limit of 1 and no cap at 100: -5 and an absent
    // value give 1.0, while 150 stays 150.0. The last row has nothing left because 0.001 CHF
    // becomes 0.00 at two decimals.
    const Case cases[] = {
        {"0", "50", false, 1.0},      {"0.01", "0", true, 1.0},  {"0.01", "37", true, 37.0},
        {"0.01", nullptr, true, 1.0}, {"-50", "80", false, 1.0}, {"200", "150", true, 150.0},
        {"200", "1", true, 1.0},      {"200", "-5", true, 1.0},  {"0.001", "40", false, 1.0},
    };
    // Must be in place before the decoding below, since the last row relies on CHF having two
    // decimals.
    CurrencyTableScope table({{"CHF", 2}});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.perMonth) + " / " + (c.progress ? c.progress : "absent"));
        std::string json = "{" + amounts(c.perMonth);
        if (c.progress)
            json += std::string(R"(, "progress": )") + c.progress;
        json += "}";
        const auto left = decoded<LeftToSpend>(json);
        EXPECT_EQ(left.hasAmountLeft(), c.amountLeft);
        EXPECT_EQ(left.progressValue(), c.progressValue);
    }
}

TEST(LeftToSpend, TitleNeedsAnEndDateAndShowsItInTheDeviceZone) {
    LocaleScope locale("en_US");
    struct Case {
        const char* zone;
        const char* perMonth;
        const char* endDate; // nullptr: absent
        const char* title;
    };
    // A date without a time is read as midnight UTC. For 2024-03-31 that is 01:00 on the 31st in
    // Zurich but 20:00 on the 30th in New York, hence the differing titles. Zero and negative
    // amounts both give the "Nothing left" wording, and without an end date there is no title at
    // all.
    const Case cases[] = {
        {"Europe/Zurich", "120", "2024-03-31", "Left to spend until 31 Mar"},
        {"America/New_York", "120", "2024-03-31", "Left to spend until 30 Mar"},
        {"Europe/Zurich", "0", "2024-03-31", "Nothing left to spend until 31 Mar"},
        {"Europe/Zurich", "-3", "2024-04-05T10:00:00Z", "Nothing left to spend until 5 Apr"},
        {"Europe/Zurich", "120", nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.perMonth);
        // Lives for one iteration, so the next row sets its own zone after this one has been
        // cleared.
        TimeZoneScope zone(c.zone);
        std::string json = "{" + amounts(c.perMonth);
        if (c.endDate)
            json += std::string(R"(, "endDate": ")") + c.endDate + "\"";
        json += "}";
        EXPECT_EQ(decoded<LeftToSpend>(json).sliderItemTitle(), c.title);
    }
}

TEST(LeftToSpend, DecodesRoundsAndRoundTrips) {
    CurrencyTableScope table({{"CHF", 2}});
    const auto left = decoded<LeftToSpend>(
        R"({"leftToSpend": {"perMonth": {"value": 1200.555, "currency": "CHF"}, "perDay": {"value": 40.004, "currency": "CHF"}},
            "progress": 42, "totalIncome": {"value": 6000, "currency": "CHF"}, "endDate": "2024-03-31T00:00:00Z",
            "action": "budget/overview"})");
    ASSERT_TRUE(left.leftToSpend.has_value());
    // Amounts are rounded while decoding, to the two decimals of CHF: 1200.555 becomes 1200.56.
    // The text keeps trailing zeros, so 40.004 reads 40.00.
    EXPECT_EQ(left.leftToSpend->perMonth.value.description(), "1200.56");
    EXPECT_EQ(left.leftToSpend->perDay.value.description(), "40.00");
    EXPECT_EQ(left.progress, std::optional<std::int64_t>(42));
    EXPECT_EQ(left.action, std::optional<std::string>("budget/overview"));
    // Holds because the amounts are already rounded; encoding and decoding again changes nothing
    // more.
    EXPECT_EQ(decoded<LeftToSpend>(encoded(left)), left);

    // leftToSpend may be missing as a whole, but once present it needs both perMonth and perDay,
    // and null does not stand in for either.
    const char* failing[] = {
        R"({"leftToSpend": {"perMonth": {"value": 1, "currency": "CHF"}}})",
        R"({"leftToSpend": {"perDay": {"value": 1, "currency": "CHF"}, "perMonth": null}})",
        R"({"endDate": "31.03.2024"})",
        R"({"progress": 4.5})",
        R"({"progress": "4"})",
        R"({"totalIncome": {"value": 1}})",
        R"({"action": 1})",
    };
    for (const char* json : failing)
        EXPECT_THROW(decoded<LeftToSpend>(json), DecodingError) << json;
}

TEST(ContovistaConfiguration, ThreeModulesRequiredThreeOptional) {
    // The smallest accepted modules: an empty object is enough, and a null title counts as absent.
    // The text has no outer braces, so optional modules can be appended.
    const std::string required =
        R"("budget": {"title": "Budget", "action": "budget", "relativeIconUrl": "/i/b.png"}, "transaction": {}, "analytics": {"title": null})";
    const auto full = decoded<ContovistaConfigurationResponse>(
        "{" + required +
        R"(, "carbonFootprint": {"title": "CO2"}, "settings": {}, "multibanking": {"action": "mb"}})");
    EXPECT_EQ(full.budget.relativeIconUrl, std::optional<std::string>("/i/b.png"));
    EXPECT_FALSE(full.analytics.title.has_value());
    ASSERT_TRUE(full.multibanking.has_value());
    EXPECT_EQ(full.multibanking->action, std::optional<std::string>("mb"));
    // Compares the two encoded texts, so a field lost or altered on the way back in would show up
    // as a difference.
    EXPECT_EQ(encoded(decoded<ContovistaConfigurationResponse>(encoded(full))), encoded(full));

    // The key is "multibanking" in lower case. The capital B makes this an unknown key, which is
    // ignored without an error and leaves the module absent.
    const auto misspelt =
        decoded<ContovistaConfigurationResponse>("{" + required + R"(, "multiBanking": {}})");
    EXPECT_FALSE(misspelt.multibanking.has_value());
    EXPECT_FALSE(misspelt.settings.has_value());
    EXPECT_EQ(
        encoded(misspelt),
        R"({"budget":{"title":"Budget","action":"budget","relativeIconUrl":"/i/b.png"},"transaction":{},"analytics":{}})");

    for (const char* json :
         {R"({"budget": {}, "analytics": {}})", R"({"budget": {}, "transaction": null, "analytics": {}})",
          R"({"budget": {}, "transaction": {}, "analytics": {}, "settings": {"title": 3}})",
          R"({"budget": [], "transaction": {}, "analytics": {}})"})
        EXPECT_THROW(decoded<ContovistaConfigurationResponse>(json), DecodingError) << json;
}

TEST(ContovistaConfiguration, TypeRawValuesAreTheCaseNames) {
    const char* raws[] = {"budget",          "transaction", "analytics",
                          "carbonFootprint", "settings",    "multiBanking"};
    // Asserted before the loop, which uses one index for both lists.
    ASSERT_EQ(allContovistaConfigurationTypes.size(), std::size(raws));
    for (std::size_t i = 0; i < std::size(raws); ++i) {
        // The raw value here is "multiBanking" with a capital B, unlike the JSON key of the
        // configuration response. The two spellings must not be unified.
        EXPECT_EQ(json::rawValue(allContovistaConfigurationTypes[i]), raws[i]);
        EXPECT_EQ(json::enumFromRawValue<ContovistaConfigurationType>(raws[i]),
                  allContovistaConfigurationTypes[i]);
    }
    for (const char* text : {"multibanking", "Budget", "carbon_footprint", ""})
        EXPECT_EQ(json::enumFromRawValue<ContovistaConfigurationType>(text), std::nullopt) << text;
}

TEST(ContovistaAccounts, ActionIsRequiredAndOneBadEntryFailsTheAnswer) {
    const auto answer = decoded<ContovistaAccountsResponse>(
        R"({"accounts": [{"action": "a1"}, {"finnovaAccountId": "F-1", "cardId": null, "action": "a2"}]})");
    ASSERT_EQ(answer.accounts.size(), 2u);
    EXPECT_FALSE(answer.accounts[0].finnovaAccountId.has_value());
    EXPECT_FALSE(answer.accounts[0].cardId.has_value());
    EXPECT_EQ(answer.accounts[1].finnovaAccountId, std::optional<std::string>("F-1"));
    EXPECT_EQ(encoded(answer), R"({"accounts":[{"action":"a1"},{"finnovaAccountId":"F-1","action":"a2"}]})");

    // Entries are not skipped one by one: the second entry of the first text lacks its action, and
    // that fails the whole list although the first entry is valid.
    for (const char* json : {R"({"accounts": [{"action": "a"}, {"finnovaAccountId": "F", "cardId": "C"}]})",
                             R"({"accounts": [{"action": null}]})", R"({})", R"({"accounts": null})"})
        EXPECT_THROW(decoded<ContovistaAccountsResponse>(json), DecodingError) << json;
}

} // namespace
} // namespace hvk
