// The card model: strict decoding of the card and the card list, and the two derived answers
// about external management and in-app settings.
#include "Support/CardJSON.h"
#include "VestrelCore/Configuration/DefaultConfig.h"
#include "json/DecodingError.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace cardstest;

// Starts from a complete default card and replaces single fields. The map values are raw JSON,
// which is why texts carry their own quotes and true does not.
TEST(CardModel, DecodesEveryFieldAndAcceptsSnakeCaseAndMissingOptionals) {
    auto card = decodedCard({{"blockReason", R"("Lost")"}, {"processing", "true"}});
    EXPECT_EQ(card.id, "C-1");
    EXPECT_EQ(card.accountId, "A-1");
    EXPECT_EQ(card.actions.unblock, Card::Action::changeable);
    EXPECT_EQ(card.actions.cardLimit, Card::LimitOption::temporaryChangeable);
    EXPECT_EQ(card.actions.contactless, Card::ContactlessOption::activatable);
    EXPECT_EQ(card.actions.unmasking, Card::UnmaskingOption::disabled);
    EXPECT_EQ(card.blockReason, "Lost");
    EXPECT_EQ(card.processing, true);
    EXPECT_EQ(card.product.id, 101);
    EXPECT_EQ(card.product.scheme, Card::Schema::masterCard);
    EXPECT_EQ(card.state, Card::State::active);
    // Without a limit key the optional stays empty, in contrast to an empty limit object, which
    // the next test covers.
    EXPECT_FALSE(card.limit.has_value());

    // The flag has three states: true, false and not sent. Reading it as a plain bool would merge
    // the last two.
    auto plain = decodedCard();
    EXPECT_FALSE(plain.processing.has_value()) << "absent is not the same as true";
    EXPECT_FALSE(plain.blockReason.has_value());

    // The account and the owner are sent under their snake_case keys in place of the camelCase
    // ones and must land in the same members.
    auto snake = decodedCard(
        {{"accountId", ""}, {"account_id", R"("A-9")"}, {"owner_name", R"("B")"}, {"ownerName", ""}});
    EXPECT_EQ(snake.accountId, "A-9");
    EXPECT_EQ(snake.ownerName, "B");
}

TEST(CardModel, DecodesLimitsWithTheirTemporaryPeriods) {
    // Only some limits are sent. Each level, from the limit groups down to the single amounts,
    // must keep "not sent" apart from a value.
    auto card = decodedCard({{"limit", R"({"debit": {"current": {"value": 850, "currency": "CHF"},
        "daily": {"value": 2000, "currency": "CHF"},
        "dailyTemporary": {"from": "2026-12-20", "to": "2027-01-10", "limit": {"value": 4000, "currency": "CHF"}}},
        "credit": {"card": {"value": 5000, "currency": "CHF"}}})"}});
    // Guards the dereferences below: a missing group ends the test here.
    ASSERT_TRUE(card.limit && card.limit->debit);
    EXPECT_EQ(card.limit->debit->daily, Amount(Decimal(2000), "CHF"));
    EXPECT_FALSE(card.limit->debit->monthly.has_value());
    ASSERT_TRUE(card.limit->debit->dailyTemporary);
    EXPECT_EQ(card.limit->debit->dailyTemporary->limit, Amount(Decimal(4000), "CHF"));
    // The dates are compared with each other and not with fixed instants, which is enough to show
    // that the two were not swapped.
    EXPECT_LT(card.limit->debit->dailyTemporary->from, card.limit->debit->dailyTemporary->to);
    EXPECT_FALSE(card.limit->bank.has_value());
    ASSERT_TRUE(card.limit->credit);
    EXPECT_FALSE(card.limit->credit->global.has_value());

    // More decimals than the currency has: brought to the currency's digits, halves away from zero.
    auto precise =
        decodedCard({{"limit", R"({"debit": {"daily": {"value": 2000.555, "currency": "CHF"}}})"}});
    // The Swiss franc has two decimals, so the third digit of 2000.555 is rounded and its 5 moves
    // the amount up to 2000.56.
    EXPECT_EQ(precise.limit->debit->daily->value, *Decimal::parse("2000.56"));

    // An empty object is a limit that is present with nothing in it, equal to a default-built one.
    auto empty = decodedCard({{"limit", "{}"}});
    ASSERT_TRUE(empty.limit.has_value());
    EXPECT_EQ(*empty.limit, Card::Limit{});
}

TEST(CardModel, ReadsTheEnumerationTextsExactly) {
    EXPECT_EQ(decodedCard({{"state", R"("UNKNOWN")"}}).state, Card::State::unknown);
    EXPECT_EQ(decodedCard({{"state", R"("PROCESSING_INACTIVE")"}}).state, Card::State::processingInactive);
    // Writes the product by hand, because the scheme must be spliced in as raw JSON to allow null
    // as well as quoted texts. Returns the whole product so that other fields can be checked too.
    auto scheme = [](const char* text) {
        return decodedCard({{"product", std::string(R"({"category": "DEBIT", "id": 1, "issuer": "UNKNOWN",
            "productName": "p", "specialisation": "s", "scheme": )") +
                                            text + "}"}})
            .product;
    };
    EXPECT_EQ(scheme(R"("V_PAY")").scheme, Card::Schema::vPay);
    EXPECT_EQ(scheme(R"("UNION_PAY")").scheme, Card::Schema::unionPay);
    // A null scheme counts as none given and does not fail the card.
    EXPECT_EQ(scheme("null").scheme, std::nullopt);
    // NONE is a listed scheme text, so it decodes. The check itself reads the issuer, which the
    // lambda fixes to UNKNOWN, a proper value and not an error.
    EXPECT_EQ(scheme(R"("NONE")").issuer, Card::Issuer::unknown);
    EXPECT_EQ(decodedCard({{"sanityValue", R"("USER_MESSAGE_MISSING")"}}).sanityValue,
              Card::SanityValue::userMessageMissing);
}

TEST(CardModel, DecodesTheThreeDateForms) {
    // A plain date, a time with an offset, and a UTC time with fractions of a second. Only
    // acceptance is tested here; the resulting instants are not compared.
    for (const char* date :
         {R"("2028-09-30")", R"("2028-09-30T00:00:00+02:00")", R"("2028-09-30T12:00:00.250Z")"})
        EXPECT_NO_THROW(decodedCard({{"expiryDate", date}})) << date;
}

TEST(CardModel, FailsOnAMissingRequiredFieldOrAnUnlistedEnumerationText) {
    // Each row changes one field of an otherwise valid card, so a failure can be traced to that
    // field. The rows cover missing and null required fields, wrong JSON types, and enumeration
    // texts that differ in case, by a space or by an underscore. A temporary limit without its end
    // date is refused too.
    const std::vector<std::map<std::string, std::string>> broken{
        {{"accountId", ""}},
        {{"accountId", "null"}},
        {{"id", "1"}},
        {{"state", R"("active")"}},
        {{"state", R"("BLOCKED")"}},
        {{"state", R"(" ACTIVE")"}},
        {{"blocked", R"("false")"}},
        {{"expiryDate", R"("09/28")"}},
        {{"sanityValue", R"("TECHNICAL_ID_MISSING")"}},
        {{"product",
          R"({"category": "GOLD", "id": 1, "issuer": "SIX", "productName": "x", "specialisation": "y"})"}},
        {{"product",
          R"({"category": "DEBIT", "id": 1, "issuer": "SIX", "productName": "x", "specialisation": "y",
                        "scheme": "MASTER_CARD"})"}},
        {{"product",
          R"({"category": "DEBIT", "id": 1, "issuer": "SIX", "productName": "x", "specialisation": "y",
                        "scheme": "mastercard"})"}},
        {{"product",
          R"({"category": "DEBIT", "id": "1", "issuer": "SIX", "productName": "x", "specialisation": "y"})"}},
        {{"processing", R"("yes")"}},
        {{"actions", actionsJSON({{"unmasking", ""}})}},
        {{"actions", actionsJSON({{"cardLimit", R"("CHANGEABLE_TEMPORARY")"}})}},
        {{"actions", actionsJSON({{"contactless", R"("CHANGEABLE")"}})}},
        {{"limit",
          R"({"debit": {"dailyTemporary": {"from": "2026-12-20", "limit": {"value": 1, "currency": "CHF"}}}})"}},
        {{"limit", R"({"credit": {"card": {"value": "5000", "currency": "CHF"}}})"}},
    };
    // Prints the complete JSON on failure, since the table rows have no names of their own.
    for (const auto& fields : broken)
        EXPECT_THROW(decodedCard(fields), DecodingError) << cardJSON(fields);
}

TEST(CardsResponseModel, OneBrokenCardFailsTheWholeList) {
    // Puts the given cards between the brackets of a list, so an empty text becomes an empty array
    // and several cards need their own commas.
    auto decode = [](const std::string& cards) {
        return JSONDecoder::shared().decode<CardsResponse>(R"({"cards": [)" + cards + "]}");
    };
    EXPECT_TRUE(decode("").cards.empty());
    EXPECT_EQ(decode(cardJSON() + "," + cardJSON({{"id", R"("C-2")"}})).cards.size(), 2u);
    // The first card is valid and the second has an unlisted state. The list is refused instead of
    // arriving one card short, which would hide a card without notice.
    EXPECT_THROW(decode(cardJSON() + "," + cardJSON({{"state", R"("BLOCKED")"}})), DecodingError);
    // The list may be empty, but its key must be present.
    EXPECT_THROW(JSONDecoder::shared().decode<CardsResponse>("{}"), DecodingError);

    // Starts with one card, so the loop from 1 to 1999 brings the total to 2000. The loop's first
    // id, C-1, repeats the default card's id, and the full count shows that duplicates are kept.
    std::string many = cardJSON();
    for (int i = 1; i < 2000; ++i)
        many += "," + cardJSON({{"id", "\"C-" + std::to_string(i) + "\""}});
    EXPECT_EQ(decode(many).cards.size(), 2000u);
    // One trailing space in the state of the last card, number 2001, must still fail all the
    // others.
    EXPECT_THROW(decode(many + "," + cardJSON({{"state", R"("ACTIVE ")"}})), DecodingError);
}

/// Sets the shared cards configuration for the life of a test and restores it after.
class ExternalManagementTest : public ::testing::Test {
protected:
    // Saved as an optional, so a configuration that had no cards section is restored to having
    // none.
    void SetUp() override { saved_ = DefaultConfig::shared().cardsConfig(); }
    void TearDown() override { DefaultConfig::shared().setCardsConfig(saved_); }

    // Sets one of three situations: no cards section at all, a section without the external
    // management entry, or an entry switched on or off. When withSection is false, the enabled
    // argument has no effect.
    static void configure(std::optional<bool> enabled, bool withSection = true) {
        if (!withSection) {
            DefaultConfig::shared().setCardsConfig(std::nullopt);
            return;
        }
        CardsConfigModel config;
        config.unmaskedCardDetailsVisibilityDurationSeconds = 30;
        // Asks whether a value was given, not whether it is true. A false also creates the entry,
        // with enabled set to false, and only an empty optional leaves the entry out.
        if (enabled)
            config.externalCardManagement = ExternalCardManagementModel{
                .enabled = *enabled,
                .applicationLink = {.id = UUID::random(),
                                    .name = "Card app",
                                    .appStoreUrl = *URL::parse("https://apps.example/card"),
                                    .appScheme = *URL::parse("cardapp://")}};
        DefaultConfig::shared().setCardsConfig(config);
    }

private:
    std::optional<CardsConfigModel> saved_;
};

TEST_F(ExternalManagementTest, OnlyAnExternalIssuerCardWhileTheConfigurationEnablesIt) {
    struct Case {
        const char* issuer;
        std::optional<bool> enabled;
        bool withSection;
        bool expected;
    };
    // The first row meets all conditions. The next three each take away one part of the
    // configuration: the switch, the entry, the section. The last two keep the full configuration
    // and change the issuer.
    for (const auto& c : std::vector<Case>{{"VISECA", true, true, true},
                                           {"VISECA", false, true, false},
                                           {"VISECA", std::nullopt, true, false},
                                           {"VISECA", true, false, false},
                                           {"SIX", true, true, false},
                                           {"SWISSBANKERS", true, true, false}}) {
        // The configuration is shared by the whole process, so each row sets it anew before the
        // card is asked.
        configure(c.enabled, c.withSection);
        auto card = decodedCard({{"product", productJSON(c.issuer)}});
        EXPECT_EQ(card.hasExternalCardManagement(), c.expected)
            << c.issuer << " enabled " << (c.enabled ? *c.enabled : -1) << " section " << c.withSection;
    }
}

TEST(CardSettings, UnavailableForOtherIssuersAndWhenAllThreeFunctionsAreInvisible) {
    struct Case {
        const char* issuer;
        const char* multiAccount;
        const char* contactless;
        const char* geoBlocking;
        bool expected;
    };
    // The first three rows are unavailable because of their issuer alone, although their functions
    // could be changed. For the issuer of the other five, one function that is not INVISIBLE is
    // enough to keep the settings available, even if it is READ_ONLY or UNKNOWN. Only the last
    // row, with all three INVISIBLE, loses them.
    for (const auto& c : std::vector<Case>{
             {"VISECA", "CHANGEABLE", "ACTIVATABLE", "CHANGEABLE", true},
             {"SWISSBANKERS", "CHANGEABLE", "ACTIVATABLE", "CHANGEABLE", true},
             {"UNKNOWN", "CHANGEABLE", "ACTIVATABLE", "CHANGEABLE", true},
             {"SIX", "INVISIBLE", "READ_ONLY", "INVISIBLE", false},
             {"SIX", "READ_ONLY", "INVISIBLE", "INVISIBLE", false},
             {"SIX", "INVISIBLE", "INVISIBLE", "CHANGEABLE", false},
             {"SIX", "INVISIBLE", "UNKNOWN", "INVISIBLE", false},
             {"SIX", "INVISIBLE", "INVISIBLE", "INVISIBLE", true},
         }) {
        // The table holds bare texts, while the action fields are inserted as raw JSON and need
        // their quotes.
        auto quoted = [](const char* text) { return std::string("\"") + text + "\""; };
        auto card = decodedCard({{"product", productJSON(c.issuer)},
                                 {"actions", actionsJSON({{"multiAccount", quoted(c.multiAccount)},
                                                          {"contactless", quoted(c.contactless)},
                                                          {"geoBlocking", quoted(c.geoBlocking)}})}});
        EXPECT_EQ(card.settingsUnavailable(), c.expected)
            << c.issuer << " " << c.multiAccount << " " << c.contactless << " " << c.geoBlocking;
    }
}

} // namespace
} // namespace hvk
