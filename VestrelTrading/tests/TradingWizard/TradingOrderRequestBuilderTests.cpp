/*
 * Checks how the wizard's inputs become the body of an order request, and how a refused order is
 * read for the next attempt. The request tests start from one complete market buy, change the
 * inputs they are about and build the request with no refusal or with one decoded from JSON. The
 * tests further down pass refusals to the functions that pick the messages to show, the field to
 * correct and the corrected date. These are direct calls on values, without scheduler or server,
 * and the tests share no mutable state.
 */
#include "TradingTestSupport.h"
#include "VestrelTrading/TradingWizard/TradingOrderRequestBuilder.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using tradingtest::decoded;

// value() refuses text that does not parse, so a typing mistake in a test number cannot pass as an
// absent quantity.
Decimal requestDec(const char* text) {
    return Decimal::parse(text).value();
}

TradingPlace requestPlace(std::string id, std::string currency) {
    TradingPlace place;
    place.id = std::move(id);
    // Reads place.id and not id: the parameter was moved from one line above and its content can
    // no longer be relied on.
    place.name = "Place " + place.id;
    place.tradingCurrency = std::move(currency);
    return place;
}

// A complete buy: account, place, limit type and quantity are all chosen. Tests change a copy, so
// a field they leave alone keeps the value given here.
TradingOrderInputs buyInputs() {
    TradingOrderInputs inputs;
    inputs.orderKind = OrderKind::buy;
    inputs.positionAccountId = "CUST-1";
    inputs.securityId = "SEC-1";
    // Set although this is a buy, so the tests can show that the builder leaves the position out
    // by rule and not for want of an id.
    inputs.custodyAccountPositionId = "POS-1";
    inputs.positionCalculationType = CalculationType::QUANTITY;
    inputs.debitCashAccountId = "CASH-1";
    inputs.chosenCustodyAccountId = "CUST-1";
    inputs.selectedTradingPlace = requestPlace("XSWX", "CHF");
    // The first flag says that the type takes a rate limit, the second that it takes a trigger
    // limit; a market order takes neither.
    inputs.selectedRateLimit = RateLimit{"MARKET", "Market", false, false};
    inputs.unitsQuantity = requestDec("10");
    return inputs;
}

TEST(TradingOrderRequestBuilder, PlainBuyCarriesTheChoicesAndNoPositionOrMeta) {
    // The second argument is the refusal the user has accepted; nullptr stands for a first
    // attempt, and the request then has no meta.
    const auto request = buildTradingOrderRequest(buyInputs(), nullptr);
    EXPECT_EQ(request.accountId, "CASH-1");
    EXPECT_EQ(request.calculationType, "QUANTITY");
    EXPECT_EQ(request.custodyAccountId, "CUST-1");
    EXPECT_EQ(request.limitTypeId, "MARKET");
    EXPECT_EQ(request.orderKind, "BUY");
    EXPECT_EQ(request.securityId, "SEC-1");
    EXPECT_EQ(request.tradingCurrency, "CHF");
    EXPECT_EQ(request.tradingPlaceId, "XSWX");
    // The inputs hold POS-1, but a buy does not name the position.
    EXPECT_FALSE(request.custodyAccountPositionId);
    EXPECT_EQ(request.quantityUnits, requestDec("10"));
    EXPECT_FALSE(request.quantityPercent);
    EXPECT_FALSE(request.quantityAmount);
    EXPECT_FALSE(request.meta);
}

// These four request fields are plain texts, so a missing choice becomes "" and building still
// succeeds. An empty field in the result therefore means not chosen. The place supplies two of
// them, its id and its currency.
TEST(TradingOrderRequestBuilder, MissingChoicesGiveEmptyTexts) {
    auto inputs = buyInputs();
    inputs.debitCashAccountId.reset();
    inputs.selectedTradingPlace.reset();
    inputs.selectedRateLimit.reset();
    const auto request = buildTradingOrderRequest(inputs, nullptr);
    EXPECT_EQ(request.accountId, "");
    EXPECT_EQ(request.limitTypeId, "");
    EXPECT_EQ(request.tradingCurrency, "");
    EXPECT_EQ(request.tradingPlaceId, "");
}

// The body names the custody account the screens show; a sale names the position only in the
// position's own account.
TEST(TradingOrderRequestBuilder, CustodyAccountIsTheChosenOne) {
    struct Case {
        OrderKind kind;
        std::optional<std::string> chosen;
        std::string custody;
        std::optional<std::string> positionId;
    };
    // Without a chosen account the position's own account CUST-1 is used. In the last row the sale
    // goes to CUST-2 while the position belongs to CUST-1, so POS-1 is left out; the row before it
    // chooses CUST-1 and keeps it.
    const Case cases[] = {
        {OrderKind::buy, std::nullopt, "CUST-1", std::nullopt},
        {OrderKind::buy, "CUST-2", "CUST-2", std::nullopt},
        {OrderKind::sell, std::nullopt, "CUST-1", "POS-1"},
        {OrderKind::sell, "CUST-1", "CUST-1", "POS-1"},
        {OrderKind::sell, "CUST-2", "CUST-2", std::nullopt},
    };
    for (const auto& c : cases) {
        auto inputs = buyInputs();
        inputs.orderKind = c.kind;
        inputs.chosenCustodyAccountId = c.chosen;
        const auto request = buildTradingOrderRequest(inputs, nullptr);
        EXPECT_EQ(request.custodyAccountId, c.custody) << c.chosen.value_or("none");
        EXPECT_EQ(request.custodyAccountPositionId, c.positionId) << c.chosen.value_or("none");
        EXPECT_EQ(request.orderKind, c.kind == OrderKind::sell ? "SELL" : "BUY");
    }
}

// Each row sets the inputs that decide where the quantity goes and names the one field that may be
// filled. The other fields must be absent, so a value sent twice fails the row too.
TEST(TradingOrderRequestBuilder, QuantityGoesIntoOneFieldByTheRules) {
    struct Case {
        const char* name;
        CalculationType type;
        OrderKind kind;
        bool retirementTrade;
        bool picker;
        bool valueInCurrency;
        bool withPlace;
        const char* units;   // expected, "" for absent
        const char* percent; // expected
        const char* amount;  // expected, in CHF
    };
    // Without the picker the calculation type decides: units and percent both take the 10, an
    // amount takes the 500. A retirement sale of amount kind still sends 10 units. With the picker
    // the user's choice replaces the type. An amount needs the place's currency: without a place
    // it is dropped when the type asked for it, but falls back to 10 units when the picker did.
    const Case cases[] = {
        {"quantity", CalculationType::QUANTITY, OrderKind::buy, false, false, false, true, "10", "", ""},
        {"percent is the nominal value", CalculationType::PERCENT, OrderKind::buy, false, false, false, true,
         "", "10", ""},
        {"amount", CalculationType::AMOUNT, OrderKind::buy, false, false, false, true, "", "", "500"},
        {"amount without place", CalculationType::AMOUNT, OrderKind::buy, false, false, false, false, "", "",
         ""},
        {"retirement sale of amount kind", CalculationType::AMOUNT, OrderKind::sell, true, false, false, true,
         "10", "", ""},
        {"picker, amount chosen", CalculationType::QUANTITY, OrderKind::buy, false, true, true, true, "", "",
         "500"},
        {"picker, amount chosen, no place", CalculationType::QUANTITY, OrderKind::buy, false, true, true,
         false, "10", "", ""},
        {"picker, units chosen", CalculationType::AMOUNT, OrderKind::buy, false, true, false, true, "10", "",
         ""},
    };
    for (const auto& c : cases) {
        auto inputs = buyInputs();
        inputs.positionCalculationType = c.type;
        inputs.orderKind = c.kind;
        inputs.retirementCustodyAccountTrade = c.retirementTrade;
        inputs.showQuantityKindPicker = c.picker;
        inputs.valueInCurrencySelected = c.valueInCurrency;
        // The amount's currency comes from the trading place, so removing the place takes the
        // currency away as well.
        if (!c.withPlace)
            inputs.selectedTradingPlace.reset();
        // Both numbers are set in every row and differ, so the result shows which one was taken,
        // and a field stays empty by rule rather than for lack of input.
        inputs.unitsQuantity = requestDec("10");
        inputs.equivalentAmount = requestDec("500");
        const auto request = buildTradingOrderRequest(inputs, nullptr);
        // Turns the table's "" into an absent value, so absent and present fields are compared in
        // the same way.
        const auto expect = [](const char* text) {
            return *text ? std::optional<Decimal>(requestDec(text)) : std::nullopt;
        };
        EXPECT_EQ(request.quantityUnits, expect(c.units)) << c.name;
        EXPECT_EQ(request.quantityPercent, expect(c.percent)) << c.name;
        // The amount is checked in two parts, since the right number in a wrong currency would
        // still be a wrong order.
        if (*c.amount) {
            // Must be an ASSERT, as the next lines dereference the amount.
            ASSERT_TRUE(request.quantityAmount) << c.name;
            EXPECT_EQ(request.quantityAmount->value, requestDec(c.amount)) << c.name;
            EXPECT_EQ(request.quantityAmount->currency, "CHF") << c.name;
        } else {
            EXPECT_FALSE(request.quantityAmount) << c.name;
        }
    }
}

// No units entered is not the same as zero: the field chosen by the type stays absent, and no
// other field steps in for it.
TEST(TradingOrderRequestBuilder, AbsentUnitsLeaveTheChosenFieldAbsent) {
    auto inputs = buyInputs();
    inputs.unitsQuantity.reset();
    const auto request = buildTradingOrderRequest(inputs, nullptr);
    EXPECT_FALSE(request.quantityUnits);
    EXPECT_FALSE(request.quantityPercent);
    EXPECT_FALSE(request.quantityAmount);
}

// The calculation type is a text of its own beside the quantity fields, worked out by
// tradingOrderCalculationType from the inputs alone.
TEST(TradingOrderRequestBuilder, CalculationTypeRule) {
    auto inputs = buyInputs();
    inputs.positionCalculationType = CalculationType::PERCENT;
    // With several types to choose from, the position's PERCENT no longer counts: the user's
    // choice gives QUANTITY, or AMOUNT once the value in currency is selected.
    inputs.hasSeveralCalculationTypes = true;
    EXPECT_EQ(tradingOrderCalculationType(inputs), "QUANTITY");
    inputs.valueInCurrencySelected = true;
    EXPECT_EQ(tradingOrderCalculationType(inputs), "AMOUNT");

    // Starts again from fresh inputs, which drops the flag for several types and the choice made
    // above.
    inputs = buyInputs();
    inputs.positionCalculationType = CalculationType::AMOUNT;
    inputs.orderKind = OrderKind::sell;
    // Selling an amount position from a retirement account gives QUANTITY unless the value in
    // currency is selected. This flag is separate from retirementCustodyAccountTrade, which the
    // quantity table sets.
    inputs.chosenCustodyIsRetirement = true;
    EXPECT_EQ(tradingOrderCalculationType(inputs), "QUANTITY");
    inputs.valueInCurrencySelected = true;
    EXPECT_EQ(tradingOrderCalculationType(inputs), "AMOUNT");
    inputs.valueInCurrencySelected = false;
    // The account is still a retirement one, but the exception holds for sales alone: the buy goes
    // back to the position's AMOUNT.
    inputs.orderKind = OrderKind::buy;
    EXPECT_EQ(tradingOrderCalculationType(inputs), "AMOUNT");
}

// The user may have typed limits before changing the limit type. The inputs keep both numbers
// throughout, and the flags of the selected type decide which of them are sent: none for MARKET,
// both for STOP_LIMIT, and 101.5 alone for LIMIT.
TEST(TradingOrderRequestBuilder, LimitsGoOnlyWithALimitTypeThatTakesThem) {
    auto inputs = buyInputs();
    inputs.rateLimitInput = requestDec("101.5");
    inputs.triggerLimitInput = requestDec("99");
    auto request = buildTradingOrderRequest(inputs, nullptr);
    EXPECT_FALSE(request.rateLimit);
    EXPECT_FALSE(request.triggerLimit);

    inputs.selectedRateLimit = RateLimit{"STOP_LIMIT", "Stop limit", true, true};
    request = buildTradingOrderRequest(inputs, nullptr);
    EXPECT_EQ(request.rateLimit, requestDec("101.5"));
    EXPECT_EQ(request.triggerLimit, requestDec("99"));

    inputs.selectedRateLimit = RateLimit{"LIMIT", "Limit", true, false};
    request = buildTradingOrderRequest(inputs, nullptr);
    EXPECT_EQ(request.rateLimit, requestDec("101.5"));
    EXPECT_FALSE(request.triggerLimit);
}

// Mixes the shapes a reader of refusals must cope with: a warning at the top level, an entry with
// two messages, an entry without messages, and a message without an id. The two stock exchange
// messages sit in the first and the third entry.
constexpr const char* kRefusal428 = R"({"status": 428, "userMessages": [{"id": 9, "level": "WARNING"}],
  "additionalInfo": [
    {"userMessages": [{"id": 0, "level": "CONFIRM", "text": "Confirm order"},
                      {"id": 7, "level": "CONFIRM", "text": "Risky",
                       "wrongStockExchangeMessage": {"aspectCode": 3, "event": "E1"}}]},
    {"text": "no messages here"},
    {"userMessages": [{"level": "INFORMATION", "text": "No id",
                       "wrongStockExchangeMessage": {"aspectCode": 4, "event": "E2"}}]}]})";

// The messages are gathered across the entries in the order of the JSON: E1 from the first, then
// E2 from the third. The entry between them has none and must not end the search.
TEST(TradingOrderRequestBuilder, AcceptedRefusalAddsConfirmationsAndItsStockExchangeMessagesInOrder) {
    const auto refusal = decoded<APIError>(kRefusal428);
    const auto request = buildTradingOrderRequest(buyInputs(), &refusal);
    ASSERT_TRUE(request.meta);
    EXPECT_EQ(request.meta->confirmations, (std::vector<std::string>{"ORDER_CONFIRMED", "MESSAGES_CONFIRMED",
                                                                     "FIDLEG_WARNING_CONFIRMED"}));
    // The size is asserted first because the two elements are read by index.
    ASSERT_EQ(request.meta->wrongStockExchangeMessages.size(), 2u);
    EXPECT_EQ(request.meta->wrongStockExchangeMessages[0].event, "E1");
    EXPECT_EQ(request.meta->wrongStockExchangeMessages[1].event, "E2");
}

TEST(TradingOrderRequestBuilder, ShownMessagesOfARefusal) {
    // No warnings: every message but the ids 0 and 1; the top-level messages are not read.
    auto shown = tradingOrderShownMessages(decoded<APIError>(kRefusal428));
    ASSERT_EQ(shown.size(), 2u);
    // Id 0 is left out and id 7 stays. The message without an id stays too: a missing id is not
    // taken for 0.
    EXPECT_EQ(shown[0].id, 7);
    EXPECT_FALSE(shown[1].id);

    // Warnings hide everything else.
    shown = tradingOrderShownMessages(decoded<APIError>(R"({"status": 428, "additionalInfo": [
        {"userMessages": [{"id": 5, "level": "CONFIRM"}, {"id": 6, "level": "WARNING", "text": "W"}]}]})"));
    // Id 5 would be shown on its own, but the warning with id 6 in the same entry pushes it out.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "W");

    // Only the order confirmations: nothing to ask.
    EXPECT_TRUE(tradingOrderShownMessages(decoded<APIError>(R"({"status": 428, "additionalInfo": [
        {"userMessages": [{"id": 0, "level": "CONFIRM"}, {"id": 1, "level": "CONFIRM"}]}]})"))
                    .empty());
    // A refusal without additional info has no messages, so the result is empty and not an error.
    EXPECT_TRUE(tradingOrderShownMessages(decoded<APIError>(R"({"status": 428})")).empty());
}

// A correction needs a field name and a value. Each is looked up by itself, first on the error and
// then in the first entry of its additional info.
TEST(TradingOrderRequestBuilder, CorrectionTakesTheErrorsFieldElseTheFirstEntrys) {
    auto correction = tradingOrderCorrection(decoded<APIError>(
        R"({"status": 412, "fieldName": "validToDate", "correctedValue": "2030-06-28T00:00:00.000Z"})"));
    ASSERT_TRUE(correction);
    EXPECT_EQ(correction->fieldName, "validToDate");
    EXPECT_EQ(correction->correctedValue, "2030-06-28T00:00:00.000Z");

    correction = tradingOrderCorrection(decoded<APIError>(R"({"status": 412, "correctedValue": "X",
        "additionalInfo": [{"fieldName": "validToDate", "correctedValue": "Y"}, {"fieldName": "other"}]})"));
    ASSERT_TRUE(correction);
    // The two halves come from different places: the error has no field name, so the first entry
    // supplies validToDate, while the error's own X wins over that entry's Y. The second entry,
    // "other", is not used.
    EXPECT_EQ(correction->fieldName, "validToDate");
    EXPECT_EQ(correction->correctedValue, "X");

    // With one half missing and no entry to supply it there is no correction at all, whichever
    // half it is.
    EXPECT_FALSE(tradingOrderCorrection(decoded<APIError>(R"({"status": 412, "fieldName": "validToDate"})")));
    EXPECT_FALSE(tradingOrderCorrection(decoded<APIError>(R"({"status": 412, "correctedValue": "X"})")));
}

// A text that does not have the full form with milliseconds gives no date. A bare day such as
// 2030-06-28 is not completed to midnight, so callers must handle the empty result.
TEST(TradingOrderRequestBuilder, CorrectedDateNeedsFractionalSeconds) {
    EXPECT_EQ(tradingOrderCorrectedDate("2030-06-28T00:00:00.000Z"),
              tradingtest::at("2030-06-28T00:00:00.000Z"));
    EXPECT_FALSE(tradingOrderCorrectedDate("2030-06-28"));
    EXPECT_FALSE(tradingOrderCorrectedDate(""));
}

} // namespace
} // namespace hvk
