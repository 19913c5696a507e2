/*
 * Checks how portfolios, ESG ratings and position counts are read from JSON, written back,
 * compared and hashed. Most portfolio tests start from one fully populated JSON text and look at
 * its values, its round trip or copies changed in one field. Those that go on to use the decoded
 * result hold a CurrencyTableScope during decoding, since the expected amount is a rounded one.
 * Other inputs are cut down to the required fields, to separate what may be absent from what must
 * be present and well formed.
 */
#include "VestrelCore/Models/Portfolio.h"

#include "ModelsTestSupport.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace hvk {
namespace {

using fixtures::CurrencyTableScope;
using fixtures::decoded;
using fixtures::encoded;

// Fills all the fields the tests below look at. The valuation has three decimals so that rounding
// shows, and 3.10 ends in a zero so that a lost scale would show.
constexpr const char* fullPortfolio = R"({
    "id": "P-1", "ownerId": "O-1", "number": "123.456", "numberSort": "000123456",
    "valuation": {"value": 1000.555, "currency": "CHF"},
    "valuationDate": "2024-03-01T10:00:00Z", "minimumValuationDate": "2020-01-01",
    "performancePercent": 3.10, "description": "Growth", "consistent": true,
    "esgRating": {"value": 2, "description": "good"}, "sanityValue": "OPTIONAL_DATA_MISSING"})";

TEST(Portfolio, DecodesEveryField) {
    CurrencyTableScope table({{"CHF", 2}});
    const auto p = decoded<Portfolio>(fullPortfolio);
    EXPECT_EQ(p.id, "P-1");
    EXPECT_EQ(p.ownerId, std::optional<std::string>("O-1"));
    EXPECT_EQ(p.numberSort, std::optional<std::string>("000123456"));
    ASSERT_TRUE(p.valuation.has_value());
    EXPECT_EQ(p.valuation->value.description(), "1000.56"); // rounded like every amount
    ASSERT_TRUE(p.valuationDate.has_value());
    // Seconds since 1970 in UTC: midnight on that day is 1709251200, and ten hours add 36000. The
    // date without a time on the next line counts as midnight UTC.
    EXPECT_EQ(p.valuationDate->timeIntervalSince1970(), 1709287200.0);
    EXPECT_EQ(p.minimumValuationDate->timeIntervalSince1970(), 1577836800.0);
    // The text keeps the trailing zero of the input, although equality further down ignores it.
    EXPECT_EQ(p.performancePercent->description(), "3.10");
    EXPECT_EQ(p.consistent, std::optional<bool>(true));
    EXPECT_EQ(p.esgRating, (ESGRating{2, "good"}));
    EXPECT_EQ(p.sanityValue, SanityValue::optionalDataMissing);
}

TEST(Portfolio, OnlyIdAndSanityValueAreRequired) {
    // An explicit null and a missing key give the same empty optional, and encoding then leaves
    // both out.
    const auto p =
        decoded<Portfolio>(R"({"id": "P", "sanityValue": "DATA_COMPLETE", "valuationDate": null})");
    EXPECT_EQ(p.valuation, std::nullopt);
    EXPECT_EQ(p.valuationDate, std::nullopt);
    EXPECT_EQ(p.esgRating, std::nullopt);
    EXPECT_EQ(encoded(p), R"({"id":"P","sanityValue":"DATA_COMPLETE"})");

    // Optional does not mean lenient. The first four inputs break a required field; most of the
    // others carry an optional field with a wrong type, a wrong date format or an incomplete
    // nested object, and that fails the whole portfolio.
    const char* failing[] = {
        R"({"sanityValue": "DATA_COMPLETE"})",
        R"({"id": "P"})",
        R"({"id": "P", "sanityValue": null})",
        R"({"id": "P", "sanityValue": "BROKEN"})",
        R"({"id": "P", "sanityValue": "DATA_COMPLETE", "esgRating": {"value": 2}})",
        R"({"id": "P", "sanityValue": "DATA_COMPLETE", "esgRating": {"value": "2", "description": "x"}})",
        R"({"id": "P", "sanityValue": "DATA_COMPLETE", "valuationDate": "01.03.2024"})",
        R"({"id": "P", "sanityValue": "DATA_COMPLETE", "performancePercent": "3.1"})",
        R"({"id": "P", "sanityValue": "DATA_COMPLETE", "consistent": "yes"})",
        R"({"id": "P", "sanityValue": "DATA_COMPLETE", "valuation": {"value": 1}})",
        R"({"id": 7, "sanityValue": "DATA_COMPLETE"})",
    };
    for (const char* json : failing)
        EXPECT_THROW(decoded<Portfolio>(json), DecodingError) << json;
    // One bad element fails the whole array: the second object has no sanityValue, and the valid
    // first one is not returned alone.
    EXPECT_THROW(decoded<std::vector<Portfolio>>(std::string("[") + fullPortfolio + R"(, {"id": "P"}])"),
                 DecodingError);
}

TEST(Portfolio, RoundTripsThroughJson) {
    CurrencyTableScope table({{"CHF", 2}});
    const auto p = decoded<Portfolio>(fullPortfolio);
    const auto text = encoded(p);
    EXPECT_NE(text.find(R"("valuationDate":"2024-03-01T10:00:00Z")"), std::string::npos) << text;
    // Equality holds here because the amount was already rounded to 1000.56 on the first decode,
    // so decoding it again changes nothing.
    EXPECT_EQ(decoded<Portfolio>(text), p);
}

TEST(Portfolio, EqualityAndHashCoverEveryField) {
    CurrencyTableScope table({{"CHF", 2}});
    const auto base = decoded<Portfolio>(fullPortfolio);
    // 3.1000 and 3.10 are the same number with different scales. As they compare equal, their
    // hashes must match too, or an unordered_set could hold both.
    auto trailingZeros = base;
    trailingZeros.performancePercent = *Decimal::parse("3.1000");
    EXPECT_EQ(trailingZeros, base);
    EXPECT_EQ(std::hash<Portfolio>{}(trailingZeros), std::hash<Portfolio>{}(base));

    std::vector<Portfolio> variants;
    // Applies one edit to a fresh copy of base, so each variant differs from base in a single
    // field. A field added to Portfolio needs its own edit here to be covered.
    auto change = [&](auto edit) {
        auto copy = base;
        edit(copy);
        variants.push_back(copy);
    };
    change([](Portfolio& p) { p.id = "P-2"; });
    change([](Portfolio& p) { p.ownerId.reset(); });
    change([](Portfolio& p) { p.number = ""; });
    change([](Portfolio& p) { p.numberSort.reset(); });
    change([](Portfolio& p) { p.valuation->currency = "EUR"; });
    change([](Portfolio& p) { p.valuationDate.reset(); });
    change([](Portfolio& p) { p.minimumValuationDate = Date::fromTimeIntervalSinceReferenceDate(1); });
    change([](Portfolio& p) { p.performancePercent.reset(); });
    change([](Portfolio& p) { p.description = "Income"; });
    change([](Portfolio& p) { p.consistent = false; });
    change([](Portfolio& p) { p.esgRating->description = "Good"; });
    change([](Portfolio& p) { p.sanityValue = SanityValue::dataComplete; });
    std::unordered_set<Portfolio> set{base};
    for (const auto& variant : variants) {
        EXPECT_NE(variant, base);
        set.insert(variant);
    }
    // Twelve variants and base must give 13 elements, so the variants also differ from one
    // another. This rests on equality: two values with colliding hashes would still be stored
    // separately.
    EXPECT_EQ(set.size(), variants.size() + 1);
}

TEST(ESGRating, CodingAndEquality) {
    EXPECT_EQ(decoded<ESGRating>(R"({"value": 7, "description": "poor"})"), (ESGRating{7, "poor"}));
    EXPECT_EQ(encoded(ESGRating{1, "best"}), R"({"value":1,"description":"best"})");
    EXPECT_NE((ESGRating{1, "a"}), (ESGRating{2, "a"}));
    EXPECT_EQ(std::hash<ESGRating>{}(ESGRating{3, "x"}), std::hash<ESGRating>{}(ESGRating{3, "x"}));
    // The rating value must be a whole number; 1.5 is refused, not rounded.
    EXPECT_THROW(decoded<ESGRating>(R"({"value": 1.5, "description": "x"})"), DecodingError);
    EXPECT_THROW(decoded<ESGRating>(R"({"value": null, "description": "x"})"), DecodingError);
}

TEST(PositionsCount, ExactNumbersBothRequired) {
    // The input key scheduled_stock fills scheduledStock, but encoding writes the camel-case name,
    // so the output does not repeat the input's key. The small number must come back in plain
    // digits, without an exponent.
    const auto count = decoded<PositionsCount>(R"({"stock": 10.125, "scheduled_stock": 0.000001})");
    EXPECT_EQ(count.stock.description(), "10.125");
    EXPECT_EQ(count.scheduledStock.description(), "0.000001");
    EXPECT_EQ(encoded(count), R"({"stock":10.125,"scheduledStock":0.000001})");
    EXPECT_THROW(decoded<PositionsCount>(R"({"stock": 1})"), DecodingError);
    EXPECT_THROW(decoded<PositionsCount>(R"({"stock": "1", "scheduledStock": 0})"), DecodingError);
    EXPECT_THROW(decoded<PositionsCount>(R"({"stock": null, "scheduledStock": 0})"), DecodingError);
}

} // namespace
} // namespace hvk
