// The payments of an order that can still be cancelled, their in-app identity, and the body that
// cancels them, filled from the loaded answer and the screen's own order.
#include "VestrelPayments/Models/Orders/CancellablePayments.h"

#include "Models/PaymentModelsTestSupport.h"
#include "VestrelCore/UI/tests/FakeAccount.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace hvk {
namespace {
// The using-declarations stay with this file when test files share one unity batch.
namespace orders_cancellation {

using fixtures::FakeAccount;
using payment_models_testing::at;
using payment_models_testing::decoded;
using payment_models_testing::decodingError;
using payment_models_testing::encoded;
using payment_models_testing::JsonCase;

const std::string cancellableFirstPayment = R"({"amount": {"value": 100, "currency": "CHF"},
    "beneficiaryAddress": {"name": "Anna Muster", "street": "Bahnhofstrasse 1", "location": "8001 Zürich"},
    "paymentId": "P-1", "fingerprint": "fp-1"})";
const std::string cancellableSecondPayment =
    R"({"amount": {"value": 20.5, "currency": "CHF"}, "beneficiaryAddress": {},
    "paymentId": "P-2", "fingerprint": "fp-2", "id": "8c4fbc36-1b8e-4ac6-9b7c-2f2e0d8a0c11"})";

std::string cancellableAnswer(const std::string& payments, const std::string& extra = "") {
    return R"({"additionalInfo": {"message": {"type": "INFO", "additionalMessage": "Some already ran"}},
        "amount": {"value": 120.5, "currency": "CHF"}, "debitAccountId": "D-server",
        "executionDate": "2024-05-02", "orderId": "O-server", "payments": )" +
           payments + R"(, "fingerprint": "order-fp")" + extra + "}";
}

FakeAccount cancellableAccount(const std::string& id) {
    return FakeAccount(id, "Anna Muster");
}

TEST(CancellablePaymentsCoding, ReadsTheOrderAndItsPayments) {
    const auto response = decoded<CancellablePaymentsResponse>(
        cancellableAnswer("[" + cancellableFirstPayment + ", " + cancellableSecondPayment + "]"));
    ASSERT_TRUE(response.additionalInfo);
    ASSERT_TRUE(response.additionalInfo->message);
    EXPECT_EQ(response.additionalInfo->message->type, "INFO");
    EXPECT_EQ(response.amount, Amount(Decimal::parse("120.5").value(), "CHF"));
    EXPECT_EQ(response.debitAccountId, "D-server");
    EXPECT_EQ(response.executionDate, at("2024-05-02T00:00:00Z"));
    EXPECT_EQ(response.orderId, "O-server");
    EXPECT_EQ(response.fingerprint, "order-fp");
    ASSERT_EQ(response.payments.size(), 2u);
    EXPECT_EQ(response.payments[0].paymentId, "P-1");
    EXPECT_EQ(response.payments[0].fingerprint, "fp-1");
    EXPECT_EQ(response.payments[0].amount, Amount(100, "CHF"));
    const auto& address = response.payments[0].beneficiaryAddress;
    EXPECT_EQ(address.name, "Anna Muster");
    EXPECT_EQ(address.street, "Bahnhofstrasse 1");
    EXPECT_EQ(address.supplement, std::nullopt);
    EXPECT_EQ(address.location, "8001 Zürich");
    EXPECT_EQ(response.payments[1].paymentId, "P-2");
    EXPECT_TRUE(response.payments[1].beneficiaryAddress.isEmpty());
}

TEST(CancellablePaymentsCoding, WritesTheAnswerBackWithoutIds) {
    const auto response =
        decoded<CancellablePaymentsResponse>(cancellableAnswer("[" + cancellableSecondPayment + "]"));
    EXPECT_EQ(
        encoded(response),
        R"({"additionalInfo":{"message":{"type":"INFO","additionalMessage":"Some already ran"}},)"
        R"("amount":{"value":120.5,"currency":"CHF"},"debitAccountId":"D-server",)"
        R"("executionDate":"2024-05-02T00:00:00Z","orderId":"O-server",)"
        R"("payments":[{"amount":{"value":20.5,"currency":"CHF"},"beneficiaryAddress":{},"paymentId":"P-2",)"
        R"("fingerprint":"fp-2"}],"fingerprint":"order-fp"})");
}

TEST(CancellablePaymentsCoding, EveryDecodingMakesNewIdentities) {
    const std::string json =
        cancellableAnswer("[" + cancellableFirstPayment + ", " + cancellableFirstPayment + ", " +
                          cancellableSecondPayment + "]");
    const auto once = decoded<CancellablePaymentsResponse>(json);
    const auto twice = decoded<CancellablePaymentsResponse>(json);
    std::unordered_set<UUID> ids;
    for (const auto* response : {&once, &twice})
        for (const auto& payment : response->payments)
            ids.insert(payment.id);
    EXPECT_EQ(ids.size(), 6u);
    // The JSON "id" is not the identity.
    EXPECT_NE(once.payments[2].id.uuidString(), "8C4FBC36-1B8E-4AC6-9B7C-2F2E0D8A0C11");
    EXPECT_NE(decoded<CancellablePaymentResponse>(cancellableSecondPayment).id,
              decoded<CancellablePaymentResponse>(cancellableSecondPayment).id);
    // A copy is the same row.
    const CancellablePaymentResponse copy = once.payments[0];
    EXPECT_EQ(copy.id, once.payments[0].id);
    EXPECT_NE(CancellablePaymentResponse().id, CancellablePaymentResponse().id);
}

TEST(CancellablePaymentsCoding, OptionalPartsMissingOrNullAreAbsent) {
    for (const char* json :
         {R"({"debitAccountId": "D", "orderId": "O", "payments": [], "fingerprint": "f"})",
          R"({"additionalInfo": null, "amount": null, "debitAccountId": "D", "executionDate": null,
                                 "orderId": "O", "payments": [], "fingerprint": "f"})"}) {
        SCOPED_TRACE(json);
        const auto response = decoded<CancellablePaymentsResponse>(json);
        EXPECT_FALSE(response.additionalInfo || response.amount || response.executionDate);
        EXPECT_TRUE(response.payments.empty());
        EXPECT_EQ(encoded(response),
                  R"({"debitAccountId":"D","orderId":"O","payments":[],"fingerprint":"f"})");
    }
}

TEST(CancellablePaymentsCoding, BadAnswersFail) {
    const std::string good = "[" + cancellableFirstPayment + "]";
    const std::vector<JsonCase> cases = {
        {"note without type",
         cancellableAnswer(good).replace(cancellableAnswer(good).find(R"("type": "INFO", )"), 16, "")},
        {"note as list",
         R"({"additionalInfo": [], "debitAccountId": "D", "orderId": "O", "payments": [], "fingerprint": "f"})"},
        {"no debit account", R"({"orderId": "O", "payments": [], "fingerprint": "f"})"},
        {"no order id", R"({"debitAccountId": "D", "payments": [], "fingerprint": "f"})"},
        {"no payments", R"({"debitAccountId": "D", "orderId": "O", "fingerprint": "f"})"},
        {"null payments", R"({"debitAccountId": "D", "orderId": "O", "payments": null, "fingerprint": "f"})"},
        {"no fingerprint", R"({"debitAccountId": "D", "orderId": "O", "payments": []})"},
        {"payment without address",
         cancellableAnswer(
             R"([{"amount": {"value": 1, "currency": "CHF"}, "paymentId": "P", "fingerprint": "f"}])")},
        {"payment with null address",
         cancellableAnswer(
             R"([{"amount": {"value": 1, "currency": "CHF"}, "beneficiaryAddress": null, "paymentId": "P", "fingerprint": "f"}])")},
        {"payment without amount",
         cancellableAnswer(R"([{"beneficiaryAddress": {}, "paymentId": "P", "fingerprint": "f"}])")},
        {"payment without fingerprint",
         cancellableAnswer(
             R"([{"amount": {"value": 1, "currency": "CHF"}, "beneficiaryAddress": {}, "paymentId": "P"}])")},
        {"payment without id",
         cancellableAnswer(
             R"([{"amount": {"value": 1, "currency": "CHF"}, "beneficiaryAddress": {}, "fingerprint": "f"}])")},
        {"address line as number",
         cancellableAnswer(
             R"([{"amount": {"value": 1, "currency": "CHF"}, "beneficiaryAddress": {"name": 1}, "paymentId": "P", "fingerprint": "f"}])")},
        {"amount as text", cancellableAnswer(good, R"(, "amount": "120.5")")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(decodingError<CancellablePaymentsResponse>(c.json)) << c.json;
    }
}

TEST(CancellablePaymentsCoding, TheErrorNamesTheFirstBadKeyInFieldOrder) {
    const auto error = decodingError<CancellablePaymentsResponse>(
        R"({"fingerprint": 1, "payments": [], "orderId": "O", "amount": {"value": 1}})");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->codingPath(), "amount.currency");
    const auto missing = decodingError<CancellablePaymentsResponse>(
        R"({"fingerprint": "f", "payments": [{"paymentId": 3}], "orderId": "O"})");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->codingPath(), "debitAccountId");
}

TEST(CancellablePaymentsBody, TakesTheScreensOrderAndTheAnswersPayments) {
    const auto response = decoded<CancellablePaymentsResponse>(
        cancellableAnswer("[" + cancellableFirstPayment + ", " + cancellableSecondPayment + "]"));
    const auto body = CancellablePaymentsRequestBody::cancelling(response, cancellableAccount("D-screen"),
                                                                 at("2024-06-03T00:00:00Z"), "O-screen");
    EXPECT_EQ(body.amount, response.amount);
    EXPECT_EQ(body.debitAccountId, "D-screen");
    EXPECT_EQ(body.executionDate, at("2024-06-03T00:00:00Z"));
    EXPECT_EQ(body.orderId, "O-screen");
    EXPECT_EQ(body.fingerprint, "order-fp");
    ASSERT_EQ(body.payments.size(), 2u);
    EXPECT_EQ(body.payments[0].id, response.payments[0].id);
    EXPECT_EQ(body.payments[1].id, response.payments[1].id);
    EXPECT_EQ(
        encoded(body),
        R"({"amount":{"value":120.5,"currency":"CHF"},"debitAccountId":"D-screen",)"
        R"("executionDate":"2024-06-03T00:00:00Z","orderId":"O-screen","payments":[)"
        R"({"amount":{"value":100,"currency":"CHF"},)"
        R"("beneficiaryAddress":{"name":"Anna Muster","street":"Bahnhofstrasse 1","location":"8001 Zürich"},)"
        R"("paymentId":"P-1","fingerprint":"fp-1"},)"
        R"({"amount":{"value":20.5,"currency":"CHF"},"beneficiaryAddress":{},"paymentId":"P-2","fingerprint":"fp-2"}],)"
        R"("fingerprint":"order-fp"})");
}

TEST(CancellablePaymentsBody, AnOrderWithoutAmountOrDateStillGetsTheScreensDate) {
    const auto response = decoded<CancellablePaymentsResponse>(
        R"({"debitAccountId": "D", "orderId": "O", "payments": [], "fingerprint": "f"})");
    const auto body = CancellablePaymentsRequestBody::cancelling(response, cancellableAccount("A-1"),
                                                                 at("2024-06-03T12:45:00Z"), "O-7");
    EXPECT_EQ(
        encoded(body),
        R"({"debitAccountId":"A-1","executionDate":"2024-06-03T12:45:00Z","orderId":"O-7","payments":[],)"
        R"("fingerprint":"f"})");
}

TEST(CancellablePaymentsBody, NothingIsBuiltWithoutALoadedAnswer) {
    const std::optional<CancellablePaymentsResponse> none;
    EXPECT_EQ(CancellablePaymentsRequestBody::cancelling(none, cancellableAccount("A-1"),
                                                         at("2024-06-03T00:00:00Z"), "O"),
              std::nullopt);
    const std::optional<CancellablePaymentsResponse> loaded = decoded<CancellablePaymentsResponse>(
        R"({"debitAccountId": "D", "orderId": "O", "payments": [], "fingerprint": "f"})");
    const auto body = CancellablePaymentsRequestBody::cancelling(loaded, cancellableAccount("A-1"),
                                                                 at("2024-06-03T00:00:00Z"), "O-7");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->orderId, "O-7");
    EXPECT_EQ(body->fingerprint, "f");
}

} // namespace orders_cancellation
} // namespace
} // namespace hvk
