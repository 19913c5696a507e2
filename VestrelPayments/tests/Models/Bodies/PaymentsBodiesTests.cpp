// The request bodies as the payments calls send them: each kind is its own object naming its
// payment type, the enumerations send the carried body alone, absent optionals leave no key, and
// the few answers of the reference calls decode or fail as a whole.
#include "VestrelPayments/Models/Bodies/CurrenciesConvertRequestBody.h"
#include "VestrelPayments/Models/Bodies/PaymentDefaultsResponse.h"
#include "VestrelPayments/Models/Bodies/PaymentRequestBody.h"
#include "VestrelPayments/Models/Bodies/Recipients.h"
#include "VestrelPayments/Models/Bodies/StandingOrderRecurringEvents.h"
#include "VestrelPayments/Models/Bodies/StandingOrderRequestBody.h"
#include "json/DecodingError.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace hvk {
namespace {

std::string bodiesJSON(const auto& value) {
    return JSONEncoder::shared().encode(value);
}

BasePaymentData bodiesBase() {
    return {.amount = Amount(*Decimal::parse("2150.00"), "CHF"), .debitAccountId = "VST-0835-000100471001"};
}

OrangeSlipPaymentRequestBody bodiesOrange(PaymentType paymentType) {
    return {.paymentType = paymentType,
            .basePaymentData = bodiesBase(),
            .beneficiaryAccount = "01-162-8",
            .beneficiaryAddress = {"Stadtwerke", {}, {}, "3000", "Bern", "CH", false},
            .referenceNumber = "210000000003139471430009017"};
}

// 1 June 2024 00:00 in UTC+2.
const Date bodiesBeginDate = Date::fromTimeIntervalSince1970(1717192800);

StandingOrdersData bodiesSchedule() {
    return {.eventFrequency = EventFrequency::monthly,
            .baseStandingOrderData = {.eventRangeBeginDate = bodiesBeginDate,
                                      .eventRangeWeekendAndHolidayMode = NonWorkingDayExecution::before},
            .eventFrequencyPreference = "1"};
}

TEST(PaymentsBodies, EachBodyIsWrittenWithItsKeysInOrder) {
    const std::string base =
        R"({"amount":{"value":2150.00,"currency":"CHF"},"debitAccountId":"VST-0835-000100471001"})";
    const std::string schedule = R"({"eventFrequency":"MONTHLY","baseStandingOrderData":)"
                                 R"({"eventRangeBeginDate":"2024-05-31T22:00:00Z","eventRangeWeekendAndHolidayMode":"BEFORE"},)"
                                 R"("eventFrequencyPreference":"1"})";
    const std::string orange = R"({"paymentType":"ORANGE_PAYMENT_SLIP","basePaymentData":)" + base +
                               R"(,"beneficiaryAccount":"01-162-8","beneficiaryAddress":{"name":"Stadtwerke",)"
                               R"("zipCode":"3000","city":"Bern","country":"CH","needsValidation":false},)"
                               R"("referenceNumber":"210000000003139471430009017"})";
    const std::string identifier = R"({"id":"PAY-000044","orderId":"ORG-000044"})";
    struct Case {
        const char* name;
        std::function<std::string()> encode;
        std::string json;
    };
    const std::vector<Case> cases{
        {"new standing order alone",
         [] {
             return bodiesJSON(StandingOrderRequestBody(StandingOrderRequestBody::orange{
                 {PaymentType::orangePaymentSlip, bodiesOrange(PaymentType::orangePaymentSlip), bodiesSchedule()}}));
         },
         R"({"paymentType":"ORANGE_PAYMENT_SLIP","payment":)" + orange + R"(,"standingOrderData":)" + schedule + "}"},
        // The given type is written, not the carried body's own; the carried one stays in "payment".
        {"update of a standing order",
         [] {
             return bodiesJSON(StandingOrderUpdateRequestBody(
                 PaymentType::orangePaymentSlip,
                 StandingOrderRequestBody::orange{
                     {PaymentType::domestic, bodiesOrange(PaymentType::orangePaymentSlip), bodiesSchedule()}},
                 {"PAY-000044", "ORG-000044"}));
         },
         R"({"paymentType":"ORANGE_PAYMENT_SLIP","payment":)" + orange + R"(,"standingOrderData":)" + schedule +
             R"(,"paymentIdentifier":)" + identifier + "}"},
        {"recurring events without an end",
         [] { return bodiesJSON(StandingOrderRecurringEventsRequest{EventFrequency::monthly, bodiesBeginDate, {}, {}, {}, NonWorkingDayExecution::after, "", {}, {}}); },
         R"({"eventFrequency":"MONTHLY","eventRangeBeginDate":"2024-05-31T22:00:00Z",)"
         R"("eventRangeWeekendAndHolidayMode":"AFTER","eventFrequencyPreference":""})"},
        {"recurring events after zero executions",
         [] {
             return bodiesJSON(
                 StandingOrderRecurringEventsRequest{EventFrequency::weekly, bodiesBeginDate, {}, 0, ExecutionEnd::executions, NonWorkingDayExecution::before, "MONDAY", {}, {}});
         },
         R"({"eventFrequency":"WEEKLY","eventRangeBeginDate":"2024-05-31T22:00:00Z","eventRangeNumberOfExecutions":0,)"
         R"("eventRangeEndPreference":"EXECUTIONS","eventRangeWeekendAndHolidayMode":"BEFORE","eventFrequencyPreference":"MONDAY"})"},
        {"recent recipients",
         [] {
             RecipientsRequestBody body;
             body.filterByPaymentType = {PaymentType::domestic, PaymentType::orangePaymentSlip, PaymentType::international};
             return bodiesJSON(body);
         },
         R"({"filterByPaymentType":["DOMESTIC","ORANGE_PAYMENT_SLIP","INTERNATIONAL"]})"},
        {"recipient by account", [] { return bodiesJSON(RecipientsRequestBody{.paymentType = PaymentType::domestic, .query = "CH93 0076"}); },
         R"({"paymentType":"DOMESTIC","query":"CH93 0076"})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.encode(), c.json) << c.name;
}

TEST(PaymentsBodies, ThePaymentTypeOfAStandingOrderCaseIsTheCasesOwn) {
    const StandingOrderRequestBody order = StandingOrderRequestBody::accountTransfer{};
    EXPECT_EQ(order.paymentType(), PaymentType::accountTransfer);
    EXPECT_EQ(StandingOrderRequestBody(StandingOrderRequestBody::domestic{}).paymentType(), PaymentType::domestic);
}

TEST(PaymentsBodies, ABodyHandedOnByItsCommonTypeFindsItsCase) {
    const AccountTransferStandingOrderRequestBody transfer(PaymentType::accountTransfer, {}, bodiesSchedule());
    const DomesticPaymentStandingOrderRequestBody domestic(PaymentType::domestic, {}, bodiesSchedule());
    const OrangePaymentStandingOrderRequestBody orange(PaymentType::domestic, bodiesOrange(PaymentType::orangePaymentSlip),
                                                       bodiesSchedule());
    const InternationalPaymentStandingOrderRequestBody international(PaymentType::international, {}, bodiesSchedule());
    struct Other : StandingOrdersRequestBodyProtocol {};
    const struct {
        const StandingOrdersRequestBodyProtocol* body;
        std::optional<PaymentType> expected;
    } cases[] = {
        {&transfer, PaymentType::accountTransfer}, {&domestic, PaymentType::domestic},
        {&orange, PaymentType::orangePaymentSlip}, {&international, PaymentType::international},
        {nullptr, std::nullopt},
    };
    const Other other;
    for (const auto& c : cases) {
        const auto wrapped = StandingOrderRequestBody::from(c.body ? *c.body : other);
        ASSERT_EQ(wrapped.has_value(), c.expected.has_value());
        if (wrapped)
            EXPECT_EQ(wrapped->paymentType(), *c.expected);
    }
    // The carried body goes along whole: its own payment type included.
    const auto slip = StandingOrderRequestBody::from(orange);
    ASSERT_TRUE(slip && slip->as<StandingOrderRequestBody::orange>());
    EXPECT_EQ(bodiesJSON(*slip).rfind(R"({"paymentType":"DOMESTIC","payment":{"paymentType":"ORANGE_PAYMENT_SLIP",)", 0), 0u);
}

TEST(PaymentsBodies, AStandingOrderUpdateKeepsCopiesOfItsParts) {
    auto schedule = bodiesSchedule();
    PaymentIdentifier identifier{"PAY-1", "ORG-1"};
    const StandingOrderUpdateRequestBody update(
        PaymentType::orangePaymentSlip,
        StandingOrderRequestBody::orange{{PaymentType::orangePaymentSlip, bodiesOrange(PaymentType::orangePaymentSlip), schedule}},
        identifier);
    schedule.eventFrequencyPreference = "changed";
    identifier.orderId = "changed";
    const auto json = bodiesJSON(update);
    EXPECT_NE(json.find(R"("eventFrequencyPreference":"1"})"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("paymentIdentifier":{"id":"PAY-1","orderId":"ORG-1"}})"), std::string::npos) << json;
}

TEST(PaymentsBodies, AnswersDecodeWholeOrFail) {
    const auto& decoder = JSONDecoder::shared();
    EXPECT_TRUE(decoder.decode<StandingOrderRecurringEventsResponse>(R"({"executionDates":[]})").executionDates.empty());
    const auto events = decoder.decode<StandingOrderRecurringEventsResponse>(
        R"({"execution_dates":["2027-01-01","2027-02-01T08:00:00Z","2027-03-01T08:00:00.250Z"],"other":1})");
    EXPECT_EQ(events.executionDates.size(), 3u);
    EXPECT_EQ(events.executionDates[0], Date::fromTimeIntervalSince1970(1798761600));
    EXPECT_EQ(decoder.decode<RecipientsResponse>(R"({"recipients":[]})").recipients.size(), 0u);
    for (const char* bad : {R"({})", R"({"executionDates":null})", R"({"executionDates":["17.12.2026"]})"})
        EXPECT_THROW(decoder.decode<StandingOrderRecurringEventsResponse>(bad), DecodingError) << bad;
    // One recipient without its payment type fails the whole list.
    EXPECT_THROW(decoder.decode<RecipientsResponse>(
                     R"({"recipients":[{"intermediaryBank":[],"instantPaymentAvailable":false,"instantPaymentLimits":[]}]})"),
                 DecodingError);
}

TEST(PaymentsBodies, DefaultsNeedTheirSevenDatesAndTakeOptionalRest) {
    const std::string dates = R"("preferredExecutionDate":"2026-12-18","preferredExecutionDateStandingOrder":"2027-01-04",)"
                              R"("lastPossibleExecutionDate":"2027-12-17","nextPossibleExecutionDate":"2026-12-18",)"
                              R"("nextPossibleExecutionDateAccountTransfer":"2026-12-17","validUntil":"2026-12-17T14:00:00Z")";
    const auto& decoder = JSONDecoder::shared();
    const auto defaults = decoder.decode<PaymentDefaultsResponse>(
        "{\"executionDates\":{" + dates + R"(,"validUntilAccountTransfer":"2026-12-17T22:00:00Z"},)" +
        R"("permissions":{"canExecutePayments":true},"defaultValues":{"defaultDebitAdvice":"COLLECTIVE"}})");
    EXPECT_FALSE(defaults.executionDates.minPossibleNextExecutionDateStandingOrder);
    EXPECT_EQ(defaults.permissions.canExecutePayments, true);
    EXPECT_FALSE(defaults.permissions.expressPaymentsAllowed);
    EXPECT_EQ(defaults.defaultValues.defaultDebitAdvice, DebitAdvice::collective);
    EXPECT_FALSE(defaults.defaultValues.paymentsDefaultDebitAccountId);
    // Without "validUntilAccountTransfer".
    EXPECT_THROW(decoder.decode<PaymentDefaultsResponse>("{\"executionDates\":{" + dates +
                                                         R"(},"permissions":{},"defaultValues":{}})"),
                 DecodingError);
}

} // namespace
} // namespace hvk
