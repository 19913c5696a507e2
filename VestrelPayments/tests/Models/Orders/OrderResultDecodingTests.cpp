// Order results and approvals, the instant-payment state and the standing-order details: decoding
// of good and bad answers, and the writing of the results.
#include "VestrelPayments/Models/Orders/PaymentExecutionStateResponse.h"
#include "VestrelPayments/Models/Orders/PaymentStateType.h"
#include "VestrelPayments/Models/Orders/StandingOrderResponse.h"
#include "VestrelPayments/Models/Orders/SubmitPaymentResponse.h"

#include "Models/PaymentModelsTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {
// The using-declarations stay with this file when test files share one unity batch.
namespace orders_results {

using payment_models_testing::at;
using payment_models_testing::decoded;
using payment_models_testing::decodingError;
using payment_models_testing::encoded;
using payment_models_testing::JsonCase;

const std::string ordersFullSubmit =
    R"({"orderId": "O-1", "paymentId": "P-1", "paymentState": {"id": 2, "name": "SAVED"},
    "detail": "Saved for later", "status": "OK", "title": "Payment saved", "type": "INFO",
    "executionDate": "2024-05-02T08:30:00Z"})";

TEST(SubmitPaymentResponseCoding, ReadsEveryFieldAndWritesItBackInOrder) {
    const auto response = decoded<SubmitPaymentResponse>(ordersFullSubmit);
    EXPECT_EQ(response.orderId, "O-1");
    EXPECT_EQ(response.paymentId, "P-1");
    EXPECT_EQ(response.paymentState, (PaymentState{2, "SAVED"}));
    EXPECT_EQ(response.detail, "Saved for later");
    EXPECT_EQ(response.status, "OK");
    EXPECT_EQ(response.title, "Payment saved");
    EXPECT_EQ(response.type, "INFO");
    EXPECT_EQ(response.executionDate, at("2024-05-02T08:30:00Z"));
    EXPECT_EQ(
        encoded(response),
        R"({"orderId":"O-1","paymentId":"P-1","paymentState":{"id":2,"name":"SAVED"},"detail":"Saved for later",)"
        R"("status":"OK","title":"Payment saved","type":"INFO","executionDate":"2024-05-02T08:30:00Z"})");
}

TEST(SubmitPaymentResponseCoding, OnlyTheStateIsRequired) {
    for (const char* json :
         {R"({"paymentState": {"id": 1, "name": "OPEN"}})",
          R"({"paymentState": {"id": 1, "name": "OPEN"}, "orderId": null, "paymentId": null,
                                 "detail": null, "status": null, "title": null, "type": null, "executionDate": null})"}) {
        SCOPED_TRACE(json);
        const auto response = decoded<SubmitPaymentResponse>(json);
        EXPECT_FALSE(response.orderId || response.paymentId || response.detail || response.status ||
                     response.title || response.type || response.executionDate);
        EXPECT_EQ(encoded(response), R"({"paymentState":{"id":1,"name":"OPEN"}})");
    }
}

TEST(SubmitPaymentResponseCoding, BadAnswersFail) {
    const std::vector<JsonCase> cases = {
        {"no state although ids are there", R"({"orderId": "O-1", "paymentId": "P-1"})"},
        {"null state", R"({"paymentState": null})"},
        {"state without name", R"({"paymentState": {"id": 1}})"},
        {"state id as text", R"({"paymentState": {"id": "1", "name": "OPEN"}})"},
        {"state a text", R"({"paymentState": "OPEN"})"},
        {"order id a number", R"({"paymentState": {"id": 1, "name": "OPEN"}, "orderId": 7})"},
        {"title a list", R"({"paymentState": {"id": 1, "name": "OPEN"}, "title": ["a"]})"},
        {"date in no accepted form",
         R"({"paymentState": {"id": 1, "name": "OPEN"}, "executionDate": "2.5.2024"})"},
        {"empty object", "{}"},
        {"not an object", R"(["paymentState"])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(decodingError<SubmitPaymentResponse>(c.json));
    }
}

TEST(SubmitPaymentResponseCoding, DatesAreCalendarDatesOrDateTimesWithOrWithoutFraction) {
    struct Form {
        const char* text;
        const char* instant;
        double fraction;
    };
    const Form forms[] = {
        {"2024-05-02", "2024-05-02T00:00:00Z", 0},
        {"2024-05-02T08:30:00.125Z", "2024-05-02T08:30:00Z", 0.125},
        {"2024-05-02T08:30:00Z", "2024-05-02T08:30:00Z", 0},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.text);
        const auto response = decoded<SubmitPaymentResponse>(
            R"({"paymentState": {"id": 1, "name": "OPEN"}, "executionDate": ")" + std::string(form.text) +
            R"("})");
        ASSERT_TRUE(response.executionDate);
        EXPECT_DOUBLE_EQ(response.executionDate->timeIntervalSince1970(),
                         at(form.instant).timeIntervalSince1970() + form.fraction);
    }
    // Written in UTC without fraction.
    const auto withFraction = decoded<SubmitPaymentResponse>(
        R"({"paymentState": {"id": 1, "name": "OPEN"}, "executionDate": "2024-05-02T10:30:00.900+02:00"})");
    EXPECT_EQ(encoded(withFraction),
              R"({"paymentState":{"id":1,"name":"OPEN"},"executionDate":"2024-05-02T08:30:00Z"})");

    const auto error = decodingError<SubmitPaymentResponse>(
        R"({"paymentState": {"id": 1, "name": "OPEN"}, "executionDate": "tomorrow"})");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->debugDescription(), "Invalid date: tomorrow");
}

TEST(SubmitPaymentResponseCoding, SnakeCaseKeysAndUnknownKeys) {
    const auto response = decoded<SubmitPaymentResponse>(
        R"({"payment_state": {"id": 1, "name": "OPEN"}, "order_id": "O", "execution_date": "2024-01-31", "x": {}})");
    EXPECT_EQ(response.orderId, "O");
    EXPECT_EQ(response.executionDate, at("2024-01-31T00:00:00Z"));
}

TEST(AuthorisePaymentResponseCoding, KeepsTheResultsInServerOrder) {
    const auto response = decoded<AuthorisePaymentResponse>(
        R"({"payments": [{"paymentId": "B", "paymentState": {"id": 1, "name": "OK"}},
                         {"paymentId": "A", "paymentState": {"id": 9, "name": "FAILED"}, "detail": "No funds"}]})");
    ASSERT_EQ(response.payments.size(), 2u);
    EXPECT_EQ(response.payments[0].paymentId, "B");
    EXPECT_EQ(response.payments[1].paymentId, "A");
    EXPECT_EQ(response.payments[1].detail, "No funds");
    EXPECT_EQ(encoded(response),
              R"({"payments":[{"paymentId":"B","paymentState":{"id":1,"name":"OK"}},)"
              R"({"paymentId":"A","paymentState":{"id":9,"name":"FAILED"},"detail":"No funds"}]})");
}

TEST(AuthorisePaymentResponseCoding, AnEmptyListDecodesAndAMissingOneFails) {
    EXPECT_TRUE(decoded<AuthorisePaymentResponse>(R"({"payments": []})").payments.empty());
    EXPECT_EQ(encoded(decoded<AuthorisePaymentResponse>(R"({"payments": []})")), R"({"payments":[]})");
    for (const char* json :
         {"{}", R"({"payments": null})", R"({"payments": {}})",
          R"({"payments": [{"paymentState": {"id": 1, "name": "OK"}}, {"paymentId": "A"}]})"}) {
        SCOPED_TRACE(json);
        EXPECT_TRUE(decodingError<AuthorisePaymentResponse>(json));
    }
}

TEST(PaymentExecutionStateCoding, ReadsThePendingFlagAndTheNotes) {
    const auto pending = decoded<PaymentExecutionStateResponse>(R"({"isExecutionPending": true})");
    EXPECT_TRUE(pending.isExecutionPending);
    EXPECT_EQ(pending.additionalInfo, std::nullopt);

    const auto done = decoded<PaymentExecutionStateResponse>(R"({"additionalInfo": [
        {"message": {"type": "SUCCESS", "additionalMessage": "Executed", "id": "M1"}}, {}],
        "isExecutionPending": false})");
    EXPECT_FALSE(done.isExecutionPending);
    ASSERT_TRUE(done.additionalInfo);
    ASSERT_EQ(done.additionalInfo->size(), 2u);
    ASSERT_TRUE((*done.additionalInfo)[0].message);
    EXPECT_EQ((*done.additionalInfo)[0].message->type, "SUCCESS");
    EXPECT_EQ((*done.additionalInfo)[0].message->additionalMessage, "Executed");
    EXPECT_FALSE((*done.additionalInfo)[1].message);

    EXPECT_EQ(
        decoded<PaymentExecutionStateResponse>(R"({"additionalInfo": null, "isExecutionPending": true})")
            .additionalInfo,
        std::nullopt);
}

TEST(PaymentExecutionStateCoding, BadAnswersFail) {
    const std::vector<JsonCase> cases = {
        {"flag as text", R"({"isExecutionPending": "true"})"},
        {"flag as number", R"({"isExecutionPending": 1})"},
        {"flag missing", R"({"additionalInfo": []})"},
        {"flag null", R"({"isExecutionPending": null})"},
        {"notes one object", R"({"isExecutionPending": true, "additionalInfo": {"message": {"type": "X"}}})"},
        {"message without type",
         R"({"isExecutionPending": true, "additionalInfo": [{"message": {"id": "1"}}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(decodingError<PaymentExecutionStateResponse>(c.json));
    }
}

const std::string ordersOrderPayment =
    R"({"amount": {"value": 25, "currency": "CHF"}, "debitAccountId": "D-1",
    "executionDate": "2024-07-01", "orderId": "SO-1", "paymentId": "SP-1", "paymentState": {"id": 4, "name": "ACTIVE"},
    "paymentType": "ACCOUNT_TRANSFER", "sumPayments": {"value": 300, "currency": "CHF"}, "deletable": true,
    "editable": false, "amountEditable": true, "isCancelAllowed": true,
    "beneficiaryAccountId": "B-1", "beneficiaryAccount": {"accountNumber": "123", "id": "B-1"}})";

const std::string ordersFullSchedule =
    R"({"eventFrequency": "MONTHLY", "eventFrequencyPreference": "END_OF_MONTH",
    "eventRangeBeginDate": "2024-07-01T00:00:00Z", "eventRangeEndDate": "2025-06-30",
    "eventRangeEndPreference": "DATE", "eventRangeNumberOfExecutions": 12,
    "eventRangeWeekendAndHolidayMode": "BEFORE", "eventRangeId": "R-5", "editability": {"editable": false, "reasonCode": "E_SIST", "reasonText": "Sistiert"},
    "suspensionRangeBeginDate": "2024-08-01", "suspensionRangeEndDate": "2024-08-31"})";

std::string ordersStandingOrder(const std::string& payment, const std::string& schedule) {
    return R"({"payment": )" + payment + R"(, "standingOrderData": )" + schedule + "}";
}

TEST(StandingOrderResponseCoding, ReadsThePaymentAndItsSchedule) {
    const auto response =
        decoded<StandingOrderResponse>(ordersStandingOrder(ordersOrderPayment, ordersFullSchedule));
    const Payment& payment = response.payment();
    EXPECT_EQ(payment.paymentId, "SP-1");
    EXPECT_TRUE(payment.accountTransferPayment);
    const auto& schedule = response.standingOrderData;
    EXPECT_EQ(schedule.eventFrequency, EventFrequency::monthly);
    EXPECT_EQ(schedule.eventFrequencyPreference, "END_OF_MONTH");
    EXPECT_EQ(schedule.eventRangeBeginDate, at("2024-07-01T00:00:00Z"));
    EXPECT_EQ(schedule.eventRangeEndDate, at("2025-06-30T00:00:00Z"));
    EXPECT_EQ(schedule.eventRangeEndPreference, ExecutionEnd::date);
    EXPECT_EQ(schedule.eventRangeNumberOfExecutions, 12);
    EXPECT_EQ(schedule.eventRangeWeekendAndHolidayMode, NonWorkingDayExecution::before);
    EXPECT_EQ(schedule.eventRangeId, "R-5");
    EXPECT_EQ(schedule.editability, (StandingOrdersData::Editability{
                                        false, StandingOrdersData::Editability::ReasonCode::eSist, "Sistiert"}));
    EXPECT_EQ(schedule.suspensionRangeBeginDate, at("2024-08-01T00:00:00Z"));
    EXPECT_EQ(schedule.suspensionRangeEndDate, at("2024-08-31T00:00:00Z"));
}

// The screens that show a payment order read a standing order's values from its payment.
template <PaymentResponse T> std::vector<std::string> ordersShownValues(const T& order) {
    auto text = [](const std::optional<bool>& flag) { return flag ? (*flag ? "yes" : "no") : "none"; };
    return {order.amount ? order.amount->value.description() : "none",
            order.debitAccountId,
            order.executionDate ? std::to_string(order.executionDate->timeIntervalSince1970()) : "none",
            order.orderId,
            order.paymentId,
            std::to_string(order.paymentState.id) + order.paymentState.name,
            std::string(json::rawValue(order.paymentType)),
            order.sumPayments ? order.sumPayments->value.description() : "none",
            text(order.deletable),
            text(order.editable),
            text(order.amountEditable),
            order.isCancelAllowed ? "yes" : "no"};
}

TEST(StandingOrderResponseCoding, ReadsLikeItsPayment) {
    const auto response =
        decoded<StandingOrderResponse>(ordersStandingOrder(ordersOrderPayment, ordersFullSchedule));
    const auto payment = decoded<Payment>(ordersOrderPayment);
    EXPECT_EQ(ordersShownValues(response), ordersShownValues(payment));
    EXPECT_EQ(ordersShownValues(response)[6], "ACCOUNT_TRANSFER");
    EXPECT_EQ(ordersShownValues(response)[9], "no");
}

TEST(StandingOrderResponseCoding, OnlyTheRequiredScheduleKeysAreNeeded) {
    const auto response = decoded<StandingOrderResponse>(ordersStandingOrder(
        ordersOrderPayment, R"({"eventFrequency": "WEEKLY", "eventFrequencyPreference": "MONDAY",
            "eventRangeBeginDate": "2024-07-01", "eventRangeWeekendAndHolidayMode": "AFTER",
            "eventRangeEndDate": null, "editability": null})"));
    const auto& schedule = response.standingOrderData;
    EXPECT_FALSE(schedule.eventRangeEndDate || schedule.eventRangeEndPreference ||
                 schedule.eventRangeNumberOfExecutions || schedule.eventRangeId || schedule.editability ||
                 schedule.suspensionRangeBeginDate || schedule.suspensionRangeEndDate);
}

TEST(StandingOrderResponseCoding, BadAnswersFail) {
    auto withoutKey = [](std::string json, const std::string& pair) {
        const auto at = json.find(pair);
        EXPECT_NE(at, std::string::npos) << pair;
        json.erase(at, pair.size());
        return json;
    };
    const std::vector<JsonCase> cases = {
        {"no standingOrderData", R"({"payment": )" + ordersOrderPayment + "}"},
        {"null standingOrderData", ordersStandingOrder(ordersOrderPayment, "null")},
        {"no payment", R"({"standingOrderData": )" + ordersFullSchedule + "}"},
        {"payment without isCancelAllowed",
         ordersStandingOrder(withoutKey(ordersOrderPayment, R"( "isCancelAllowed": true,)"),
                             ordersFullSchedule)},
        {"no frequency",
         ordersStandingOrder(ordersOrderPayment,
                             withoutKey(ordersFullSchedule, R"("eventFrequency": "MONTHLY", )"))},
        {"no preference", ordersStandingOrder(ordersOrderPayment,
                                              withoutKey(ordersFullSchedule,
                                                         R"( "eventFrequencyPreference": "END_OF_MONTH",)"))},
        {"no begin date",
         ordersStandingOrder(
             ordersOrderPayment,
             withoutKey(ordersFullSchedule, R"("eventRangeBeginDate": "2024-07-01T00:00:00Z", )"))},
        {"no holiday mode",
         ordersStandingOrder(
             ordersOrderPayment,
             withoutKey(ordersFullSchedule, R"("eventRangeWeekendAndHolidayMode": "BEFORE", )"))},
        {"executions as text", ordersStandingOrder(ordersOrderPayment,
                                                   [&] {
                                                       std::string s = ordersFullSchedule;
                                                       s.replace(s.find("12,"), 2, "\"12\"");
                                                       return s;
                                                   }())},
        {"begin date not a date", ordersStandingOrder(ordersOrderPayment,
                                                      [&] {
                                                          std::string s = ordersFullSchedule;
                                                          s.replace(s.find("2024-07-01T00:00:00Z"), 20,
                                                                    "first of July");
                                                          return s;
                                                      }())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(decodingError<StandingOrderResponse>(c.json));
    }
}

TEST(StandingOrderResponseCoding, TheErrorNamesTheFirstBadKeyInFieldOrder) {
    // The document holds the bad schedule first and lacks the payment; "payment" comes first.
    const auto error =
        decodingError<StandingOrderResponse>(R"({"standingOrderData": {"eventFrequency": 3}})");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), DecodingError::Kind::keyNotFound);
    EXPECT_EQ(error->codingPath(), "payment");

    const auto nested = decodingError<StandingOrderResponse>(ordersStandingOrder(
        ordersOrderPayment, R"({"eventRangeWeekendAndHolidayMode": 1, "eventFrequencyPreference": "X"})"));
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->codingPath(), "standingOrderData.eventFrequency");
}

TEST(PaymentStateTypeValues, RawValuesAreExactLowerCaseTexts) {
    EXPECT_EQ(rawValue(PaymentStateType::pending), "pending");
    EXPECT_EQ(rawValue(PaymentStateType::cancelled), "cancelled");
    EXPECT_EQ(paymentStateType("pending"), PaymentStateType::pending);
    EXPECT_EQ(paymentStateType("cancelled"), PaymentStateType::cancelled);
    for (const char* text : {"PENDING", "CANCELLED", "Pending", "canceled", " pending", ""})
        EXPECT_EQ(paymentStateType(text), std::nullopt) << text;
}

} // namespace orders_results
} // namespace
} // namespace hvk
