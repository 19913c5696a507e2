/*
 * Checks how the data for a trade is put together, either from a security's details plus the
 * caller's values or member by member. The details supply the security's id, name, kind and
 * trading currency, and their calculation types decide how the order is measured. Where both sides
 * offer account types or a data provider address, the caller's value wins. A last test covers the
 * mapping from kind numbers to security types.
 */
#include "VestrelCore/Models/TradingPositionData.h"

#include "ModelsTestSupport.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using fixtures::decoded;

// Decodes a fixed security whose calculationTypes array comes from the argument; an empty text
// leaves the key out altogether. The address and account types given here differ from those the
// tests pass in, so a mix-up of the two sources shows.
SecurityDetailsResponse details(const std::string& calculationItems) {
    return decoded<SecurityDetailsResponse>(
        R"({"id": "SEC-9", "description": "Beta Fund", "defaultTradingCurrencyId": "EUR", "kindId": 1201,
            "dataProviderUrl": "https://example.test/details", "tradingAllowed": true, "isBibRelevant": true,
            "hasBibDocument": true, "allowedAccountTypes": ["ACCOUNT"])" +
        (calculationItems.empty() ? "" : R"(, "calculationTypes": )" + calculationItems) + "}");
}

TEST(TradingPositionData, FromDetailsTakesSecurityFieldsAndTheCallersOwnKindsAndAddress) {
    // Two currencies meet here: EUR from the details becomes the trading currency, while the CHF
    // argument becomes the investment currency.
    const TradingPositionData data("CUST-1", "CASH-1", true, details(""), TradingPositionData::Accounts{},
                                   "POS-3", true, "CHF", {AccountType::retirementCustodyAccount},
                                   "https://example.test/own");
    EXPECT_EQ(data.accountId, "CUST-1");
    EXPECT_EQ(data.linkedAccountId, std::optional<std::string>("CASH-1"));
    EXPECT_TRUE(data.retirementCustodyAccountTrade);
    EXPECT_EQ(data.securityId, "SEC-9");
    EXPECT_EQ(data.tradingCurrency, std::optional<std::string>("EUR"));
    EXPECT_EQ(data.positionName, std::optional<std::string>("Beta Fund"));
    EXPECT_EQ(data.kindIdOfTheAsset, std::optional<std::int64_t>(1201));
    EXPECT_EQ(data.custodyAccountPositionId, std::optional<std::string>("POS-3"));
    EXPECT_EQ(data.investmentCurrencyId, std::optional<std::string>("CHF"));
    EXPECT_TRUE(data.isSearchAndBuySecurityFlow);
    // An empty set of accounts is kept as present but empty, unlike the nullopt passed in the next
    // test, which stays absent.
    ASSERT_TRUE(data.accounts.has_value());
    EXPECT_TRUE(data.accounts->empty());
    EXPECT_EQ(data.allowedAccountTypes, std::vector<AccountType>{AccountType::retirementCustodyAccount});
    EXPECT_EQ(data.valorDataProviderUrl, std::optional<std::string>("https://example.test/own"));
    // These details carry no calculation types, so AMOUNT is the fallback.
    EXPECT_EQ(data.calculationType, CalculationType::AMOUNT);
}

TEST(TradingPositionData, CalculationTypeIsTheDetailsPreferredOne) {
    // A selected entry beats a default one, and a default beats an unmarked one. With PERCENT as
    // default and QUANTITY as selected, the result is QUANTITY; a missing or empty list gives
    // AMOUNT.
    const std::pair<const char*, CalculationType> cases[] = {
        {"", CalculationType::AMOUNT},
        {"[]", CalculationType::AMOUNT},
        {R"([{"isDefault": true, "unit": "PERCENT"}, {"unit": "AMOUNT"}])", CalculationType::PERCENT},
        {R"([{"isDefault": true, "unit": "PERCENT"}, {"isSelected": true, "unit": "QUANTITY"}])",
         CalculationType::QUANTITY},
        {R"([{"isSelected": true, "unit": "AMOUNT"}])", CalculationType::AMOUNT},
    };
    for (const auto& [items, expected] : cases) {
        SCOPED_TRACE(items);
        const TradingPositionData data("A", std::nullopt, false, details(items), std::nullopt, std::nullopt,
                                       false, std::nullopt, {}, std::nullopt);
        EXPECT_EQ(data.calculationType, expected);
        EXPECT_FALSE(data.accounts.has_value());
        EXPECT_FALSE(data.linkedAccountId.has_value());
    }
}

TEST(TradingPositionData, MemberwiseInitializerTakesTheLinkedAccountFourth) {
    // Several neighbouring arguments are texts, so swapping two of them would still compile. Each
    // gets a distinct value here, and the checks below show which field it reached.
    const TradingPositionData data("A", "S", false, "LINKED", "USD", "CHF", "Name", "POS",
                                   CalculationType::QUANTITY, 101, std::nullopt, false,
                                   {AccountType::custodyAccount}, std::nullopt);
    EXPECT_EQ(data.linkedAccountId, std::optional<std::string>("LINKED"));
    EXPECT_EQ(data.tradingCurrency, std::optional<std::string>("USD"));
    EXPECT_EQ(data.investmentCurrencyId, std::optional<std::string>("CHF"));
    EXPECT_EQ(data.positionName, std::optional<std::string>("Name"));
    EXPECT_EQ(data.custodyAccountPositionId, std::optional<std::string>("POS"));
    EXPECT_EQ(data.calculationType, CalculationType::QUANTITY);
}

TEST(TradingSecurityType, OnlyTheThreeNamedNumbers) {
    // The neighbours 100, 102 and 1200 guard against a range check in place of exact matches, and
    // zero and a negative number must give no type either.
    const std::pair<std::int64_t, std::optional<TradingSecurityType>> cases[] = {
        {1, TradingSecurityType::bonds},
        {101, TradingSecurityType::equity},
        {1201, TradingSecurityType::funds},
        {0, std::nullopt},
        {100, std::nullopt},
        {102, std::nullopt},
        {1200, std::nullopt},
        {8001, std::nullopt},
        {-1, std::nullopt},
    };
    for (const auto& [number, type] : cases) {
        SCOPED_TRACE(number);
        EXPECT_EQ(tradingSecurityType(number), type);
        // For known numbers the mapping must also run backwards, so 101 becomes equity and equity
        // gives 101 again.
        if (type) {
            EXPECT_EQ(rawValue(*type), number);
        }
    }
}

} // namespace
} // namespace hvk
