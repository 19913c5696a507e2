// The trading answers and bodies as the back-end and the shared coders see them: what is required,
// what an absent optional writes (nothing, never null), which sanity codes and dates are accepted,
// and the equality rules of search results, trading places and limit types.
#include "TradingTestSupport.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/SecurityDetailsResponse.h"
#include "VestrelCore/Networking/AmountText.h"
#include "VestrelTrading/Models/BestMatchingAccount.h"
#include "VestrelTrading/Models/CancelStockExchangeOrderResponse.h"
#include "VestrelTrading/Models/CreateTradingOrder.h"
#include "VestrelTrading/Models/PortfolioAssetTrendsResponse.h"
#include "VestrelTrading/Models/PortfoliosResponse.h"
#include "VestrelTrading/Models/RateLimitsResponse.h"
#include "VestrelTrading/Models/SearchSecuritiesResponse.h"
#include "VestrelTrading/Models/TradingPlaceResponse.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using tradingtest::at;
using tradingtest::decoded;
using tradingtest::encoded;

// Reports whether the text decodes as T; the decoded value is thrown away, so true says nothing
// about its fields. A DecodingError is the one exception that counts as a rejection: anything else
// thrown leaves the helper and fails the calling test. The tests below use it for answers that
// must be refused, and call decoded directly where they go on to check values.
template <class T> bool tradingDecodes(const std::string& json) {
    try {
        (void)decoded<T>(json);
        return true;
    } catch (const DecodingError&) {
        return false;
    }
}

// The answer mixes spellings on purpose: time_series and sanity_value stand beside startDate and
// performanceAbsolute, and both forms must reach the same members. The unknown key must be passed
// over without an error. The later point, p2, comes first, so a decoder that sorted by date would
// fail the order check.
TEST(TradingModels, AssetTrendsNeedTheirSeriesAndASanityCodeAndKeepThePointsAsSent) {
    const auto trends = decoded<PortfolioAssetTrendsResponse>(
        R"({"time_series": [{"id": "p2", "date": "2024-03-02", "performance": 0.0125},
                           {"id": "p1", "date": "2024-03-01T00:00:00Z", "performance": -1.5,
                            "performanceAbsolute": 1234.56}],
            "startDate": "2024-03-01T00:00:00.000Z", "sanity_value": "OPTIONAL_DATA_MISSING",
            "performanceAbsolute": 250.75, "unknown": true})");
    ASSERT_EQ(trends.timeSeries.size(), 2u);
    EXPECT_EQ(trends.timeSeries[0].id, "p2") << "the points keep the order of the answer";
    // Compared as a decimal parsed from text, so 0.0125 has to arrive exactly and not as a nearby
    // binary fraction.
    EXPECT_EQ(trends.timeSeries[0].performance, Decimal::parse("0.0125").value());
    EXPECT_FALSE(trends.timeSeries[0].performanceAbsolute);
    EXPECT_EQ(trends.timeSeries[1].performanceAbsolute, Decimal::parse("1234.56"));
    // Three date forms occur in this one answer: a plain day, a time with seconds, and a time with
    // milliseconds. The last two name the same instant here and must decode to equal dates.
    EXPECT_EQ(trends.timeSeries[1].date, at("2024-03-01T00:00:00Z"));
    EXPECT_EQ(trends.startDate, at("2024-03-01T00:00:00Z"));
    EXPECT_FALSE(trends.endDate);
    EXPECT_EQ(trends.sanityValue, SanityValue::optionalDataMissing);
    // Plain equality is enough for this total, because 250.75 has an exact binary form.
    EXPECT_EQ(trends.performanceAbsolute, 250.75);

    // An empty series is a valid answer, unlike a missing one. The null endDate and the absent
    // startDate must both come out as an empty optional.
    const auto empty =
        decoded<PortfolioAssetTrendsResponse>(R"({"timeSeries": [], "sanityValue": "DATA_COMPLETE",
                                                                 "endDate": null})");
    EXPECT_TRUE(empty.timeSeries.empty());
    EXPECT_FALSE(empty.startDate || empty.endDate || empty.performanceAbsolute);

    // A complete point, shared by the rows that spoil something outside it. The remaining failing
    // rows write their own point with one fault: no performance, no id, a day-first date, or a
    // performance sent as a string. The last row joins the good point with a good code and must
    // decode, which shows that the refusals come from the faults and not from the point.
    const std::string point = R"({"id": "p", "date": "2024-03-01", "performance": 1})";
    for (
        const auto& [json, decodes] : std::vector<std::pair<std::string, bool>>{
            {R"({"timeSeries": [)" + point + "]}", false},
            {R"({"timeSeries": [)" + point + R"(], "sanityValue": "ALL_FINE"})", false},
            {R"({"sanityValue": "DATA_COMPLETE"})", false},
            {R"({"timeSeries": [{"id": "p", "date": "2024-03-01"}], "sanityValue": "DATA_COMPLETE"})", false},
            {R"({"timeSeries": [{"date": "2024-03-01", "performance": 1}], "sanityValue": "DATA_COMPLETE"})",
             false},
            {R"({"timeSeries": [{"id": "p", "date": "1.3.2024", "performance": 1}], "sanityValue": "DATA_COMPLETE"})",
             false},
            {R"({"timeSeries": [{"id": "p", "date": "2024-03-01", "performance": "1"}], "sanityValue": "DATA_COMPLETE"})",
             false},
            {R"({"timeSeries": [)" + point + R"(], "sanityValue": "DATA_COMPLETE"})", true}})
        EXPECT_EQ(tradingDecodes<PortfolioAssetTrendsResponse>(json), decodes) << json;
}

TEST(TradingModels, AssetTrendsEncodeWithoutTheAbsentValuesAndDecodeToTheSameValues) {
    const auto trends = decoded<PortfolioAssetTrendsResponse>(
        R"({"timeSeries": [{"id": "p1", "date": "2024-03-01T00:00:00Z", "performance": 2.5}],
            "sanityValue": "DATA_COMPLETE"})");
    const auto text = encoded(trends);
    // Searching for null covers every absent optional at once; the next two searches make sure
    // that the keys are left out as well. The name performanceAbsolute exists on the point and on
    // the whole answer, so one search checks both levels.
    EXPECT_EQ(text.find("null"), std::string::npos) << text;
    EXPECT_EQ(text.find("performanceAbsolute"), std::string::npos) << text;
    EXPECT_EQ(text.find("startDate"), std::string::npos) << text;
    EXPECT_EQ(decoded<PortfolioAssetTrendsResponse>(text), trends);
}

// An empty list is fine, but a missing or null list is refused. A bad entry is not skipped either:
// in the last row PF-1 is complete, yet the second portfolio has no id and the whole answer fails.
TEST(TradingModels, PortfoliosFailWholeWhenOnePortfolioDoesNot) {
    EXPECT_TRUE(decoded<PortfoliosResponse>(R"({"portfolios": []})").portfolios.empty());
    // Each entry leaves out a value that the other one has, performancePercent or the owner, so
    // neither is required. The owner arrives as owner_id and must still fill ownerId.
    const auto two = decoded<PortfoliosResponse>(
        R"({"portfolios": [{"id": "PF-1", "sanityValue": "DATA_COMPLETE", "performancePercent": 3.25},
                          {"id": "PF-2", "sanityValue": "DATA_COMPLETE", "owner_id": "10047200"}]})");
    ASSERT_EQ(two.portfolios.size(), 2u);
    EXPECT_EQ(two.portfolios[1].ownerId, "10047200");
    for (
        const char* json :
        {"{}", R"({"portfolios": null})",
         R"({"portfolios": [{"id": "PF-1", "sanityValue": "DATA_COMPLETE"}, {"sanityValue": "DATA_COMPLETE"}]})"})
        EXPECT_FALSE(tradingDecodes<PortfoliosResponse>(json)) << json;
}

TEST(TradingModels, SearchResultsNeedOnlyTheirIdAndCompareByAllSixFields) {
    const auto none = decoded<SearchSecuritiesResponse>(R"({"totalMatches": 0, "results": []})");
    EXPECT_TRUE(none.results.empty());
    const auto bare =
        decoded<SearchSecuritiesResponse>(R"({"total_matches": 1, "results": [{"id": "SEC-1"}]})");
    ASSERT_EQ(bare.results.size(), 1u);
    // Equality with a result built from the id alone shows that the other five fields stay empty
    // and get no default text or number.
    EXPECT_EQ(bare.results[0], SearchSecuritiesResponse::Result{.id = "SEC-1"});
    // The rows fail for a second result without an id, a missing totalMatches, a missing results
    // list, and a number sent as a string. The last one matters because number may be absent:
    // being optional does not excuse a wrong type.
    for (const char* json : {R"({"totalMatches": 1, "results": [{"id": "SEC-1"}, {"description": "no id"}]})",
                             R"({"results": []})", R"({"totalMatches": 1})",
                             R"({"totalMatches": 1, "results": [{"id": "SEC-1", "number": "1247850"}]})"})
        EXPECT_FALSE(tradingDecodes<SearchSecuritiesResponse>(json)) << json;

    const SearchSecuritiesResponse::Result full{.id = "SEC-1201",
                                                .description = "Alpenglanz Holding AG",
                                                .symbol = "ALPN",
                                                .kind = "Aktie",
                                                .isin = "CH0012478506",
                                                .number = 1247850};
    const std::hash<SearchSecuritiesResponse::Result> hash;
    auto other = full;
    EXPECT_EQ(other, full);
    EXPECT_EQ(hash(other), hash(full));
    // Clearing one optional field must be enough to make the results differ. Unequal values may
    // share a hash in general, but for this fixed pair a hash that left out number would give
    // equal values and fail here.
    other.number.reset();
    EXPECT_NE(other, full);
    EXPECT_NE(hash(other), hash(full));

    const auto text = encoded(SearchSecuritiesResponse{.totalMatches = 1, .results = {bare.results[0]}});
    // The full text is compared, so this fixes the key order and the camel-case spelling as well
    // as the absence of the five empty fields.
    EXPECT_EQ(text, R"({"totalMatches":1,"results":[{"id":"SEC-1"}]})");
}

// The first two entries share id, name and currency but differ in rate, flags, dates and
// denomination. The third changes the currency to EUR. Together they separate what identifies a
// place from what merely describes it.
TEST(TradingModels, TradingPlacesAreTheSamePlaceByIdCurrencyAndNameAndNeedTheirRate) {
    const auto places = decoded<TradingPlaceResponse>(
        R"({"tradingPlaces": [
            {"id": "TP-SIX", "name": "SIX Swiss Exchange", "tradingCurrency": "CHF", "tradingPlaceCode": "SWX",
             "priority": null, "defaultPlace": true, "selectedPlace": false, "validToDateEditable": true,
             "rate": 104.26, "rateDateTime": "2026-12-23T16:30:00.125Z"},
            {"id": "TP-SIX", "name": "SIX Swiss Exchange", "tradingCurrency": "CHF", "tradingPlaceCode": "SWX",
             "defaultPlace": false, "selectedPlace": true, "validToDateEditable": false, "denomination": 5000,
             "rate": 99.1, "rateDateTime": "2026-12-23", "validToDate": "2027-01-29T00:00:00Z",
             "tradingPlaceNumber": 4},
            {"id": "TP-SIX", "name": "SIX Swiss Exchange", "tradingCurrency": "EUR", "tradingPlaceCode": "SWX",
             "defaultPlace": false, "selectedPlace": false, "validToDateEditable": false,
             "rate": 1, "rateDateTime": "2026-12-23T16:30:00Z"}]})");
    ASSERT_EQ(places.tradingPlaces.size(), 3u);
    // The tie holds references, so the three names refer to the elements inside places and copy
    // nothing; places has to outlive them.
    const auto& [first, second, euro] =
        std::tie(places.tradingPlaces[0], places.tradingPlaces[1], places.tradingPlaces[2]);
    // priority is sent as null and the other three keys are missing; both cases must give an empty
    // optional.
    EXPECT_FALSE(first.priority || first.denomination || first.idmsId || first.validToDate);
    EXPECT_EQ(second.tradingPlaceNumber, 4);
    EXPECT_EQ(first, second) << "rates and flags do not make another place";
    // Equal places must hash equally or hashed containers would keep both. A hash that took in the
    // rate would break this, since the rates are 104.26 and 99.1.
    EXPECT_EQ(std::hash<TradingPlace>{}(first), std::hash<TradingPlace>{}(second));
    EXPECT_NE(first, euro);
    EXPECT_TRUE(decoded<TradingPlaceResponse>(R"({"tradingPlaces": []})").tradingPlaces.empty());
    // Apart from the empty object, each row is complete except for one fault: the first place has
    // no rate, the second has a rateDateTime that is not a date.
    for (const char* json :
         {"{}",
          R"({"tradingPlaces": [{"id": "TP", "name": "n", "tradingCurrency": "CHF", "tradingPlaceCode": "c",
                                        "defaultPlace": true, "selectedPlace": true, "validToDateEditable": true,
                                        "rateDateTime": "2026-12-23"}]})",
          R"({"tradingPlaces": [{"id": "TP", "name": "n", "tradingCurrency": "CHF", "tradingPlaceCode": "c",
                                  "defaultPlace": true, "selectedPlace": true, "validToDateEditable": true,
                                  "rate": 1, "rateDateTime": "yesterday"}]})"})
        EXPECT_FALSE(tradingDecodes<TradingPlaceResponse>(json)) << json;
}

// Both entries have the same id, name and rateLimit, so triggerLimit, false against true, is all
// that tells them apart. The second entry spells it trigger_limit, which must be read as the same
// key.
TEST(TradingModels, LimitTypesDifferByEitherFlagAndAllFourKeysAreRequired) {
    const auto limits = decoded<RateLimitsResponse>(
        R"({"rateLimits": [{"id": "LT-1", "name": "Limitiert", "rateLimit": true, "triggerLimit": false},
                          {"id": "LT-1", "name": "Limitiert", "rateLimit": true, "trigger_limit": true}]})");
    ASSERT_EQ(limits.rateLimits.size(), 2u);
    EXPECT_NE(limits.rateLimits[0], limits.rateLimits[1]);
    EXPECT_NE(std::hash<RateLimit>{}(limits.rateLimits[0]), std::hash<RateLimit>{}(limits.rateLimits[1]));
    // A missing flag refuses the answer; it must not quietly become false.
    EXPECT_FALSE(tradingDecodes<RateLimitsResponse>(
        R"({"rateLimits": [{"id": "LT-1", "name": "x", "triggerLimit": true}]})"));
    EXPECT_FALSE(tradingDecodes<RateLimitsResponse>("{}"));
}

TEST(TradingModels, AnOrderBodyWritesOnlyItsValuesAndTheMetaListsEvenEmpty) {
    CreateTradingOrderRequest order{.accountId = "VST-1",
                                    .calculationType = "QUANTITY",
                                    .custodyAccountId = "VST-5",
                                    .limitTypeId = "LT-LIMIT",
                                    .orderKind = "BUY",
                                    .securityId = "SEC-1201",
                                    .tradingCurrency = "CHF",
                                    .tradingPlaceId = "TP-SIX"};
    // Compared as a whole before any optional is set: a key for an unset quantity, date or meta
    // would make the text differ. From here on the order is filled step by step and checked by
    // fragments, so the position of the added keys does not matter.
    EXPECT_EQ(encoded(order),
              R"({"accountId":"VST-1","calculationType":"QUANTITY","custodyAccountId":"VST-5",)"
              R"("limitTypeId":"LT-LIMIT","orderKind":"BUY","securityId":"SEC-1201",)"
              R"("tradingCurrency":"CHF","tradingPlaceId":"TP-SIX"})");
    order.quantityUnits = Decimal::parse("2.5");
    order.quantityAmount = Amount(Decimal::parse("1000").value(), "CHF");
    // The half second is there to be dropped: 22:00:00.500 must be written as 22:00:00Z, without a
    // fraction.
    order.validToDate = at("2025-06-30T22:00:00.500Z");
    // A meta that is present but empty still writes both of its lists as empty arrays, while the
    // unset meta above wrote no key at all.
    order.meta = CreateTradingOrderMetaData{};
    const auto text = encoded(order);
    EXPECT_NE(text.find(R"("quantityUnits":2.5)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("quantityAmount":{"value":1000,"currency":"CHF"})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("validToDate":"2025-06-30T22:00:00Z")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("meta":{"confirmations":[],"wrongStockExchangeMessages":[]})"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("null"), std::string::npos) << text;

    // Needs the meta set above, since it is reached through the optional. The message must write
    // its two set values and no key for anything unset.
    order.meta->wrongStockExchangeMessages.push_back(StockExchangeMessage{.aspectCode = 12, .level = 2});
    EXPECT_NE(encoded(order).find(R"("wrongStockExchangeMessages":[{"aspectCode":12,"level":2}])"),
              std::string::npos);

    // Here the order kind is an enumerator that must be written as SELL, whereas the order body
    // above carries its kind as ready-made text.
    EXPECT_EQ(encoded(BestMatchingAccountRequest{.securityId = "SEC-1",
                                                 .tradingCurrency = "USD",
                                                 .custodyId = "VST-5",
                                                 .orderKind = OrderKind::sell}),
              R"({"securityId":"SEC-1","tradingCurrency":"USD","custodyId":"VST-5","orderKind":"SELL"})");
    EXPECT_EQ(decoded<BestMatchingAccountResponse>(R"({"accountId": "VST-1"})").accountId, "VST-1");
    EXPECT_FALSE(tradingDecodes<BestMatchingAccountResponse>("{}"));
}

TEST(TradingModels, AnOrderAnswerMayBeEmptyButEveryCostNeedsItsAmount) {
    const auto empty = decoded<CreateTradingOrderResponse>("{}");
    EXPECT_FALSE(empty.id || empty.amount || empty.transactionCosts);
    // Null costs must read as absent, not as an empty list.
    EXPECT_FALSE(decoded<CreateTradingOrderResponse>(R"({"transactionCosts": null})").transactionCosts);
    const auto placed = decoded<CreateTradingOrderResponse>(
        R"({"id": "ORD-1", "state": "OPEN", "transactionCosts": [{"id": "C", "description": "Courtage",
           "costAmount": {"value": 25, "currency": "CHF"}}]})");
    ASSERT_TRUE(placed.transactionCosts);
    EXPECT_EQ(placed.transactionCosts->at(0).costAmount.currency, "CHF");
    // The list of costs may be missing, but an entry in it without costAmount fails the whole
    // answer.
    EXPECT_FALSE(tradingDecodes<CreateTradingOrderResponse>(
        R"({"transactionCosts": [{"id": "C", "description": "Courtage"}]})"));
}

TEST(TradingModels, ACancellationAnswerNeedsItsStateAndKnowsOnlyItsOwnCodes) {
    const auto answer = decoded<CancelStockExchangeOrderResponse>(
        R"({"sanityValue": "DATA_COMPLETE", "state": "CANCELLATION_REQUESTED",
            "user_message": {"id": 7, "text": "Annulliert", "level": "WARNING", "userMessageType": "WRONG_PAYMENT",
                             "wrongStockExchangeMessage": {"aspectCode": 3, "level": 1, "event": "E"}}})");
    EXPECT_FALSE(answer.id);
    ASSERT_TRUE(answer.userMessage);
    EXPECT_EQ(answer.userMessage->level, CancelStockExchangeOrderResponse::LevelType::WARNING);
    // The code on the wire and the enumerator have different names: WRONG_PAYMENT decodes to
    // wrongType. Deriving the code from the enumerator's name would break this mapping.
    EXPECT_EQ(answer.userMessage->userMessageType,
              CancelStockExchangeOrderResponse::UserMessageType::wrongType);
    EXPECT_EQ(answer.userMessage->wrongStockExchangeMessage->level, 1);
    // The round trip also checks the writing side: the encoder has to produce codes that the
    // decoder accepts, including the one for wrongType.
    EXPECT_EQ(decoded<CancelStockExchangeOrderResponse>(encoded(answer)), answer);
    // The rows lack the state, lack the sanity code, use an unknown level, and send the
    // enumerator's own name, wrongType, in place of its code. The last two show that a bad code
    // inside the optional message still fails the whole answer.
    for (const char* json :
         {R"({"sanityValue": "DATA_COMPLETE"})", R"({"state": "OPEN"})",
          R"({"sanityValue": "DATA_COMPLETE", "state": "OPEN", "userMessage": {"level": "FATAL"}})",
          R"({"sanityValue": "DATA_COMPLETE", "state": "OPEN",
                                 "userMessage": {"userMessageType": "wrongType"}})"})
        EXPECT_FALSE(tradingDecodes<CancelStockExchangeOrderResponse>(json)) << json;
}

} // namespace
} // namespace hvk

namespace hvk {
namespace {

// Builds a security whose currency is the varying part. The argument is pasted in just before the
// closing brace, so it must be empty or start with a comma, or the text is no longer valid JSON.
SecurityDetailsResponse quantityTextSecurity(const std::string& currencyMember) {
    return tradingtest::decoded<SecurityDetailsResponse>(
        R"({"id": "SEC-1201", "tradingAllowed": true, "isBibRelevant": false, "hasBibDocument": false,
            "allowedAccountTypes": [])" +
        currencyMember + "}");
}

// The quantities are added from the weakest to the strongest and never cleared, so each step shows
// that the new one wins over those already set. The calculation type stays AMOUNT throughout, even
// while units are shown: the text follows the values that are set.
TEST(TradingModels, AnOrdersQuantityReadsAsItsAmountElseItsNominalValueElseItsUnits) {
    const auto inFrancs = quantityTextSecurity(R"(, "securityCurrencyId": "CHF")");
    const auto withoutCurrency = quantityTextSecurity("");
    CreateTradingOrderRequest order{.accountId = "VST-1",
                                    .calculationType = "AMOUNT",
                                    .custodyAccountId = "VST-5",
                                    .limitTypeId = "LT",
                                    .orderKind = "BUY",
                                    .securityId = "SEC-1201",
                                    .tradingCurrency = "CHF",
                                    .tradingPlaceId = "TP"};
    // With no quantity set the text is empty, with no zero and no unit label.
    EXPECT_EQ(order.quantityText(inFrancs), "");

    // Exactly one unit takes the singular label, and 2.5 takes the general one. The labels are
    // fetched from L10n, so the checks do not depend on the wording.
    order.quantityUnits = Decimal(1);
    EXPECT_EQ(order.quantityText(inFrancs), "1 " + L10n::trading_check_order_single_unit_text());
    order.quantityUnits = Decimal::parse("2.5");
    EXPECT_EQ(order.quantityText(inFrancs), "2.5 " + L10n::trading_wizard_units_text());

    // The value in quantityPercent reads as a nominal amount in the security's currency: 5000 is
    // shown as 5000 CHF, not as a percentage.
    order.quantityPercent = Decimal(5000);
    EXPECT_EQ(order.quantityText(inFrancs), amountText(Amount(Decimal(5000), "CHF")));
    // The order itself still trades in CHF, so the missing CHF here proves that the trading
    // currency does not step in when the security names none.
    const auto bare = order.quantityText(withoutCurrency);
    EXPECT_EQ(bare, amountText(Amount(Decimal(5000), "")));
    EXPECT_EQ(bare.find("CHF"), std::string::npos) << bare;
    // Looks for a single digit because the formatted number may have a separator between its
    // thousands.
    EXPECT_NE(bare.find('5'), std::string::npos) << bare;

    // EUR differs from both the security's and the order's CHF, so the text can show EUR only if
    // it comes from the amount itself.
    order.quantityAmount = Amount(*Decimal::parse("1250.50"), "EUR");
    const auto amount = order.quantityText(inFrancs);
    EXPECT_EQ(amount, amountText(Amount(*Decimal::parse("1250.50"), "EUR")));
    EXPECT_NE(amount.find("EUR"), std::string::npos) << "the amount's own currency: " << amount;
}

} // namespace
} // namespace hvk
