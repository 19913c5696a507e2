/*
 * Checks the decoding of security details and the answers derived from them: preferred calculation
 * type, crypto and custody checks, document relevance and rating bands. Many cases go through
 * detailsWith, which adds a JSON fragment to a fixed set of required fields, so a case shows just
 * what matters to it. Tables list inputs next to expected answers, with values on both sides of
 * the limits. The calculation enum, its items and the answer to adding a security are covered at
 * the end.
 */
#include "VestrelCore/Models/SecurityDetailsResponse.h"

#include "ModelsTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace hvk {
namespace {

using fixtures::CurrencyTableScope;
using fixtures::decoded;
using fixtures::encoded;
using Rating = SecurityDetailsResponse::InternalRating;

// The five required fields, without braces so that more members can be appended. The values matter
// to the tests: isBibRelevant is false and only one custody type is listed, so both combined
// checks answer false unless the input changes.
const std::string minimalFields =
    R"("id": "S1", "tradingAllowed": true, "isBibRelevant": false, "hasBibDocument": true, "allowedAccountTypes": ["CUSTODY_ACCOUNT"])";

// Takes extra as bare JSON members without braces or a leading comma. An empty extra adds no
// comma, because a trailing one would make the object invalid JSON.
SecurityDetailsResponse detailsWith(const std::string& extra) {
    return decoded<SecurityDetailsResponse>("{" + minimalFields + (extra.empty() ? "" : ", " + extra) + "}");
}

TEST(SecurityDetailsResponse, DecodesEveryFieldAndKeepsThePriceExact) {
    CurrencyTableScope table({{"CHF", 2}});
    const auto d = decoded<SecurityDetailsResponse>(R"({
        "id": "S1", "actualPrice": {"value": 101.123456, "currency": "CHF"}, "priceInPercent": 99.5,
        "calculationTypes": [{"isDefault": true, "unit": "QUANTITY"}], "description": "Alpha Ltd",
        "symbol": "ALP", "isin": "CH0000000001", "kind": "Share", "defaultTradingCurrencyId": "CHF",
        "securityCurrencyId": "EUR", "number": "123456", "denomination": 0.01, "kindId": 101,
        "tradingAllowed": false, "isBibRelevant": true, "hasBibDocument": true,
        "dataProviderUrl": "https://example.test/s1", "esgRating": {"value": 3, "description": "fair"},
        "allowedAccountTypes": ["CUSTODY_ACCOUNT", "RETIREMENT_CUSTODY_ACCOUNT"]})");
    ASSERT_TRUE(d.actualPrice.has_value());
    // The price keeps its six decimals even though the table has an entry for CHF, unlike the
    // portfolio valuation, which is rounded.
    EXPECT_EQ(d.actualPrice->value.description(), "101.123456");
    EXPECT_EQ(d.actualPrice->currency, "CHF");
    EXPECT_EQ(d.priceInPercent->description(), "99.5");
    EXPECT_EQ(d.denomination->description(), "0.01");
    EXPECT_EQ(d.kindId, std::optional<std::int64_t>(101));
    EXPECT_EQ(d.description, std::optional<std::string>("Alpha Ltd"));
    EXPECT_EQ(d.securityCurrencyId, std::optional<std::string>("EUR"));
    EXPECT_FALSE(d.tradingAllowed);
    // Needs both flags. With a document present but isBibRelevant false, as in minimalFields, the
    // answer is false.
    EXPECT_TRUE(d.hasRelevantBibDocument());
    EXPECT_TRUE(d.allowsCustodyAndRetirementCustody());
    EXPECT_EQ(d.esgRating, (ESGRating{3, "fair"}));
    // The only item is a default and none is selected, so the default decides.
    EXPECT_EQ(d.preferredCalculationType(), CalculationType::QUANTITY);

    // Comparing the two encoded texts alone would miss a price rounded by the first encoding,
    // since both texts would then agree. The last check therefore looks at the price itself.
    const auto again = decoded<SecurityDetailsResponse>(encoded(d));
    EXPECT_EQ(encoded(again), encoded(d));
    EXPECT_EQ(again.actualPrice->value.description(), "101.123456");
}

TEST(SecurityDetailsResponse, EncodingLeavesAbsentValuesOut) {
    const auto d = detailsWith("");
    // Absent values are expected to vanish from the output instead of appearing as null, and the
    // comparison also fixes the order of the keys.
    EXPECT_EQ(
        encoded(d),
        R"({"id":"S1","tradingAllowed":true,"isBibRelevant":false,"hasBibDocument":true,"allowedAccountTypes":["CUSTODY_ACCOUNT"]})");
    EXPECT_FALSE(d.hasRelevantBibDocument());
    EXPECT_FALSE(d.allowsCustodyAndRetirementCustody());
}

TEST(SecurityDetailsResponse, CalculationItemsDecideTheChecksAndThePreferredType) {
    // The amount and percent answers are independent and may both be true, while preferred is
    // always a single type.
    struct Case {
        const char* items; // nullptr: no list
        bool amount;
        bool percent;
        CalculationType preferred;
    };
    // The expected results follow one pattern. Selected items count first, and defaults count only
    // when nothing is selected. Among the counting items AMOUNT beats PERCENT, whatever their
    // order, and anything else gives QUANTITY. A missing or empty list gives AMOUNT instead. For
    // example, a selected item without a unit still shuts out a default AMOUNT, so the result is
    // QUANTITY.
    const Case cases[] = {
        {nullptr, false, false, CalculationType::AMOUNT},
        {"[]", false, false, CalculationType::AMOUNT},
        {R"([{"isDefault": true, "unit": "PERCENT"}, {"isSelected": true, "unit": "AMOUNT"}])", true, false,
         CalculationType::AMOUNT},
        {R"([{"isDefault": true, "isSelected": false, "unit": "PERCENT"}, {"unit": "QUANTITY"}])", false,
         true, CalculationType::PERCENT},
        {R"([{"unit": "AMOUNT"}])", false, false, CalculationType::QUANTITY},
        {R"([{"isSelected": true, "unit": "QUANTITY"}, {"isDefault": true, "unit": "AMOUNT"}])", false, false,
         CalculationType::QUANTITY},
        {R"([{"isSelected": true}, {"isDefault": true, "unit": "AMOUNT"}])", false, false,
         CalculationType::QUANTITY},
        {R"([{"isSelected": true, "unit": "PERCENT"}, {"isSelected": true, "unit": "AMOUNT"}])", true, true,
         CalculationType::AMOUNT},
        {R"([{"isDefault": true, "unit": "PERCENT"}, {"isDefault": true, "unit": "QUANTITY"}])", false, true,
         CalculationType::PERCENT},
        {R"([{"isDefault": false, "isSelected": false, "unit": "PERCENT"}])", false, false,
         CalculationType::QUANTITY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items ? c.items : "absent");
        // A null items pointer leaves the key out altogether, which keeps the absent list apart
        // from the empty "[]".
        const auto d = detailsWith(c.items ? std::string(R"("calculationTypes": )") + c.items : "");
        EXPECT_EQ(d.isAmountCalculation(), c.amount);
        EXPECT_EQ(d.isPercentCalculation(), c.percent);
        EXPECT_EQ(d.preferredCalculationType(), c.preferred);
    }
}

TEST(SecurityDetailsResponse, CryptoAssetsAreKinds8001To8024) {
    // Both ends of the range are included: 8001 and 8024 count, their neighbours 8000 and 8025 do
    // not. An absent or null kind is no crypto asset, and -8001 shows that the sign is not
    // dropped.
    const std::pair<const char*, bool> cases[] = {
        {"", false},
        {R"("kindId": null)", false},
        {R"("kindId": 8000)", false},
        {R"("kindId": 8001)", true},
        {R"("kindId": 8012)", true},
        {R"("kindId": 8024)", true},
        {R"("kindId": 8025)", false},
        {R"("kindId": -8001)", false},
        {R"("kindId": 101)", false},
    };
    for (const auto& [extra, crypto] : cases) {
        SCOPED_TRACE(extra);
        EXPECT_EQ(detailsWith(extra).isCryptoAsset(), crypto);
    }
}

TEST(SecurityDetailsResponse, BothCustodyKindsAreNeeded) {
    // Neither the order of the types nor further types in the list change the answer; one custody
    // kind alone is not enough.
    const std::pair<const char*, bool> cases[] = {
        {R"(["CUSTODY_ACCOUNT"])", false},
        {R"(["RETIREMENT_CUSTODY_ACCOUNT"])", false},
        {R"(["CUSTODY_ACCOUNT", "RETIREMENT_CUSTODY_ACCOUNT"])", true},
        {R"(["ACCOUNT", "RETIREMENT_CUSTODY_ACCOUNT", "MORTGAGE", "CUSTODY_ACCOUNT"])", true},
        {"[]", false},
    };
    for (const auto& [types, both] : cases) {
        SCOPED_TRACE(types);
        // The object is written out here because minimalFields already contains
        // allowedAccountTypes, and detailsWith would produce that key twice.
        const auto d = decoded<SecurityDetailsResponse>(
            std::string(
                R"({"id": "S", "tradingAllowed": true, "isBibRelevant": true, "hasBibDocument": false, "allowedAccountTypes": )") +
            types + "}");
        EXPECT_EQ(d.allowsCustodyAndRetirementCustody(), both);
    }
}

TEST(SecurityDetailsResponse, FailsOnMissingRequiredOrMalformedValues) {
    // The first five inputs each leave out one required field, the next two set one to null, and
    // the last has an account type in lower case. An empty account type list is not the cause, as
    // "[]" decodes in the test above.
    const char* failing[] = {
        R"({"tradingAllowed": true, "isBibRelevant": true, "hasBibDocument": true, "allowedAccountTypes": []})",
        R"({"id": "S", "isBibRelevant": true, "hasBibDocument": true, "allowedAccountTypes": []})",
        R"({"id": "S", "tradingAllowed": true, "hasBibDocument": true, "allowedAccountTypes": []})",
        R"({"id": "S", "tradingAllowed": true, "isBibRelevant": true, "allowedAccountTypes": []})",
        R"({"id": "S", "tradingAllowed": true, "isBibRelevant": true, "hasBibDocument": true})",
        R"({"id": "S", "tradingAllowed": null, "isBibRelevant": true, "hasBibDocument": true, "allowedAccountTypes": []})",
        R"({"id": "S", "tradingAllowed": true, "isBibRelevant": true, "hasBibDocument": true, "allowedAccountTypes": null})",
        R"({"id": "S", "tradingAllowed": true, "isBibRelevant": true, "hasBibDocument": true, "allowedAccountTypes": ["custody_account"]})",
    };
    for (const char* json : failing)
        EXPECT_THROW(decoded<SecurityDetailsResponse>(json), DecodingError) << json;

    // Optional members must be valid once they are present; a null kindId is accepted above, but
    // 8001.5 and "8001" are not. The last entry repeats a key from minimalFields with a number in
    // place of a boolean, and that must fail as well.
    const char* failingExtras[] = {
        R"("calculationTypes": [{"unit": "UNITS"}])",
        R"("calculationTypes": [{"unit": "percent"}])",
        R"("calculationTypes": [{"isDefault": "true"}])",
        R"("calculationTypes": {"unit": "AMOUNT"})",
        R"("actualPrice": {"value": 1.5})",
        R"("actualPrice": {"currency": "CHF"})",
        R"("actualPrice": {"value": "1.5", "currency": "CHF"})",
        R"("esgRating": {"value": 2})",
        R"("esgRating": {"description": "good"})",
        R"("kindId": 8001.5)",
        R"("kindId": "8001")",
        R"("priceInPercent": "99")",
        R"("symbol": 5)",
        R"("tradingAllowed": 1)",
    };
    for (const char* extra : failingExtras)
        EXPECT_THROW(detailsWith(extra), DecodingError) << extra;
}

TEST(SecurityDetailsResponse, InternalRatingBands) {
    // The bands are 1 to 2 green, 3 to 5 yellow and 6 to 7 red. Anything outside, including zero,
    // negative and absent values, gives none, so a large value such as 1000 does not count as red.
    const std::pair<std::optional<std::int64_t>, Rating> cases[] = {
        {std::nullopt, Rating::none},
        {0, Rating::none},
        {-1, Rating::none},
        {1, Rating::green},
        {2, Rating::green},
        {3, Rating::yellow},
        {4, Rating::yellow},
        {5, Rating::yellow},
        {6, Rating::red},
        {7, Rating::red},
        {8, Rating::none},
        {1000, Rating::none},
    };
    for (const auto& [value, rating] : cases) {
        SCOPED_TRACE(value ? std::to_string(*value) : "absent");
        EXPECT_EQ(SecurityDetailsResponse::internalRating(value), rating);
    }
}

TEST(CalculationType, RawValuesAreExactUpperCaseTexts) {
    const std::pair<CalculationType, const char*> cases[] = {{CalculationType::PERCENT, "PERCENT"},
                                                             {CalculationType::QUANTITY, "QUANTITY"},
                                                             {CalculationType::AMOUNT, "AMOUNT"}};
    for (const auto& [type, raw] : cases) {
        EXPECT_EQ(json::enumFromRawValue<CalculationType>(raw), type);
        EXPECT_EQ(encoded(type), std::string("\"") + raw + "\"");
    }
    // "AMOUNTS" shows that a matching beginning is not enough; the whole text has to match.
    for (const char* text : {"percent", "Amount", "", "AMOUNTS"})
        EXPECT_EQ(json::enumFromRawValue<CalculationType>(text), std::nullopt) << text;
    // The empty second member is omitted, not written as null.
    EXPECT_EQ(encoded(CalculationItem{true, std::nullopt, CalculationType::AMOUNT}),
              R"({"isDefault":true,"unit":"AMOUNT"})");
}

TEST(AddNewSecurityResponse, NotesAreOptionalButMustBeValid) {
    // A missing key and a null both mean that there are no notes.
    EXPECT_FALSE(decoded<AddNewSecurityResponse>("{}").additionalInfo.has_value());
    EXPECT_FALSE(decoded<AddNewSecurityResponse>(R"({"additionalInfo": null})").additionalInfo.has_value());
    // The empty second object is a valid note without a message, so the list keeps two elements.
    const auto answer = decoded<AddNewSecurityResponse>(
        R"({"additionalInfo": [{"message": {"type": "INFO", "additionalMessage": "added"}}, {}]})");
    // These two checks stop the test before the optional is dereferenced or the list is indexed.
    ASSERT_TRUE(answer.additionalInfo.has_value());
    ASSERT_EQ(answer.additionalInfo->size(), 2u);
    EXPECT_EQ((*answer.additionalInfo)[0].message->additionalMessage, std::optional<std::string>("added"));
    EXPECT_FALSE((*answer.additionalInfo)[1].message.has_value());
    // A note may lack a message, but a message that is present must not be empty. An object in
    // place of the list fails too.
    EXPECT_THROW(decoded<AddNewSecurityResponse>(R"({"additionalInfo": [{"message": {}}]})"), DecodingError);
    EXPECT_THROW(decoded<AddNewSecurityResponse>(R"({"additionalInfo": {}})"), DecodingError);
}

} // namespace
} // namespace hvk
