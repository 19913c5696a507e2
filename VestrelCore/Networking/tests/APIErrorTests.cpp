#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "json/DecodingError.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace hvk {
namespace {

APIError decodeBody(std::string_view body) {
    return JSONDecoder::shared().decode<APIError>(body);
}

// ---- bodies that decode ----

TEST(APIError, OnlyStatusLeavesEverythingElseAbsent) {
    const APIError error = decodeBody(R"({"status": 401})");
    EXPECT_EQ(error, APIError::unauthorized());
    EXPECT_FALSE(error.title || error.detail || error.code || error.amount || error.userMessages ||
                 error.additionalInfo || error.timestamp || error.errorSource);
}

TEST(APIError, StatusIsReadLeniently) {
    struct Row {
        const char* json;
        std::optional<std::int64_t> status;
    };
    for (const Row& row : {
             Row{"404", 404},
             Row{"\"404\"", 404},
             Row{"\"+404\"", 404},
             Row{"\"-1\"", -1},
             Row{"404.0", 404},
             Row{"4.04e2", 404},
             Row{"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
             Row{"\"9223372036854775807\"", std::numeric_limits<std::int64_t>::max()},
             Row{"\"404.0\"", std::nullopt},
             Row{"\" 404\"", std::nullopt},
             Row{"\"404 \"", std::nullopt},
             Row{"\"abc\"", std::nullopt},
             Row{"\"\"", std::nullopt},
             Row{"\"+\"", std::nullopt},
             Row{"true", std::nullopt},
             Row{"404.5", std::nullopt},
             Row{"1e20", std::nullopt},
             Row{"18446744073709551615", std::nullopt},
             Row{"\"9223372036854775808\"", std::nullopt},
             Row{"null", std::nullopt},
             Row{"[404]", std::nullopt},
             Row{"{}", std::nullopt},
         }) {
        const std::string body = std::string(R"({"status": )") + row.json + "}";
        if (row.status) {
            EXPECT_EQ(decodeBody(body).status, *row.status) << row.json;
        } else {
            EXPECT_THROW(decodeBody(body), DecodingError) << row.json;
        }
    }
}

TEST(APIError, DecodesEveryFieldAlsoInSnakeCase) {
    const APIError error = decodeBody(R"({
        "status": "403", "title": "T", "detail": "D", "code": "SIGNATURE_REQUIRED",
        "corrected_value": "CH93", "fieldName": "iban", "type": "about:blank", "message": "m",
        "timestamp": "2024-03-01T12:30:00Z", "path": "/p", "error": "Forbidden",
        "customerSegment": "RETAIL", "service_type": "S", "errorSource": "IL",
        "amount": {"value": 12.5, "currency": "CHF"},
        "userMessages": [{"id": 7, "text": "Please sign", "level": "CORRECTION",
                          "userMessageType": "WRONG_PAYMENT",
                          "wrongStockExchangeMessage": {"aspectCode": 3, "level": 2, "event": "E"}}],
        "additionalInfo": [{"text": "first", "code": "C1",
                            "signatureDetails": {"tokenType": "CRONTO", "canRememberSignature": true,
                                                 "transactionVerification": {"tokenType": "PUSH"},
                                                 "challengeDetails": {"startPos": 1, "length": 4,
                                                     "totalAmount": {"value": 1, "currency": "EUR"}}},
                            "transactionCosts": [{"id": "fee", "description": "Fee",
                                                  "costAmount": {"value": 9.9, "currency": "CHF"}}]}],
        "unknown": {"ignored": [1, 2]}
    })");
    EXPECT_EQ(error.status, 403);
    EXPECT_EQ(error.correctedValue, "CH93");
    EXPECT_EQ(error.serviceType, "S");
    EXPECT_EQ(error.timestamp, "2024-03-01T12:30:00Z");
    EXPECT_EQ(error.errorSource, "IL");
    ASSERT_TRUE(error.amount);
    EXPECT_EQ(*error.amount, Amount(Decimal::parse("12.50").value(), "CHF"));
    ASSERT_EQ(error.userMessages->size(), 1u);
    const UserMessage& message = error.userMessages->front();
    EXPECT_EQ(message.level, UserMessage::Level::CORRECTION);
    EXPECT_EQ(message.userMessageType, UserMessage::MessageType::wrongPayment);
    EXPECT_EQ(message.wrongStockExchangeMessage->aspectCode, 3);
    ASSERT_EQ(error.additionalInfo->size(), 1u);
    const auto& info = error.additionalInfo->front();
    EXPECT_EQ(info.signatureDetails->transactionVerification->tokenType, "PUSH");
    EXPECT_EQ(info.signatureDetails->challengeDetails->length, 4);
    EXPECT_FALSE(info.signatureDetails->challengeDetails->paymentType);
    EXPECT_EQ(info.transactionCosts->front().costAmount.currency, "CHF");
}

TEST(APIError, AdditionalInfoShapesThatDecode) {
    struct Row {
        const char* additionalInfo;
        std::function<void(const MultipleMessagesAdditionalInfo&)> check;
    };
    const Row rows[] = {
        {R"({})", [](const auto& info) { EXPECT_EQ(info, MultipleMessagesAdditionalInfo{}); }},
        {R"({"signatureDetails": {"tokenType": "T", "canRememberSignature": false}})",
         [](const auto& info) {
             EXPECT_EQ(info.signatureDetails->tokenType, "T");
             EXPECT_FALSE(info.signatureDetails->canRememberSignature);
             EXPECT_FALSE(info.signatureDetails->transactionVerification);
             EXPECT_FALSE(info.signatureDetails->challengeDetails);
         }},
        {R"({"signatureDetails": {"tokenType": "T", "canRememberSignature": true,
              "challengeDetails": {"totalAmount": {"value": 5, "currency": "CHF"}}}})",
         [](const auto& info) {
             const auto& challenge = *info.signatureDetails->challengeDetails;
             EXPECT_FALSE(challenge.startPos);
             EXPECT_FALSE(challenge.length);
             EXPECT_EQ(challenge.totalAmount->value, Decimal(5));
         }},
        {R"({"signatureDetails": null, "text": "x"})",
         [](const auto& info) {
             EXPECT_FALSE(info.signatureDetails);
             EXPECT_EQ(info.text, "x");
         }},
    };
    for (const auto& row : rows) {
        const APIError error =
            decodeBody(std::string(R"({"status": 400, "additionalInfo": [)") + row.additionalInfo + "]}");
        ASSERT_EQ(error.additionalInfo->size(), 1u) << row.additionalInfo;
        row.check(error.additionalInfo->front());
    }
}

// ---- bodies that do not ----

class UndecodableBodyTest : public ::testing::TestWithParam<const char*> {};

TEST_P(UndecodableBodyTest, FailsAsAWhole) {
    EXPECT_THROW(decodeBody(GetParam()), DecodingError);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, UndecodableBodyTest,
    ::testing::Values(
        "", "not json", "[]", "{}", R"({"title": "only a title"})", R"({"status": null})",
        R"({"status": 400, "title": 5})", R"({"status": 400, "userMessages": [{"level": "correction"}]})",
        R"({"status": 400, "userMessages": [{"level": "CORRECTIONN"}]})",
        R"({"status": 400, "userMessages": [{"userMessageType": "wrongPayment"}]})",
        R"({"status": 400, "userMessages": [{"wrongStockExchangeMessage": {"level": "WARNING"}}]})",
        R"({"status": 400, "amount": {"value": "12.5", "currency": "CHF"}})",
        R"({"status": 400, "amount": {"value": 12.5}})",
        R"({"status": 400, "additionalInfo": [{"signatureDetails": {"canRememberSignature": true}}]})",
        R"({"status": 400, "additionalInfo": [{"signatureDetails": {"tokenType": "T"}}]})",
        R"({"status": 400, "additionalInfo": [{"signatureDetails": {"tokenType": "T", "canRememberSignature": "true"}}]})",
        R"({"status": 400, "additionalInfo": [{"signatureDetails": {"tokenType": "T", "canRememberSignature": true, "transactionVerification": {}}}]})",
        R"({"status": 400, "additionalInfo": [{"signatureDetails": {"tokenType": "T", "canRememberSignature": true, "challengeDetails": {"startPos": "1"}}}]})",
        R"({"status": 400, "additionalInfo": [{"transactionCosts": [{"id": "a", "description": "b"}]}]})"));

// ---- equality ----

TEST(APIError, EqualityFollowsTheValues) {
    EXPECT_EQ(decodeBody(R"({"status": 404})"), decodeBody(R"({"status": "404"})"));
    EXPECT_NE(decodeBody(R"({"status": 400, "additionalInfo": []})"), decodeBody(R"({"status": 400})"));
    EXPECT_NE(decodeBody(R"({"status": 400, "title": ""})"), decodeBody(R"({"status": 400})"));
    EXPECT_NE(decodeBody(R"({"status": 400, "additionalInfo": [{"transactionCosts": []}]})"),
              decodeBody(R"({"status": 400, "additionalInfo": [{}]})"));
    const char* ordered = R"({"status": 400, "additionalInfo": [{"userMessages": [{"id": 1}, {"id": 2}]}]})";
    const char* swapped = R"({"status": 400, "additionalInfo": [{"userMessages": [{"id": 2}, {"id": 1}]}]})";
    EXPECT_NE(decodeBody(ordered), decodeBody(swapped));
}

TEST(UserMessage, EqualityAndHashIgnoreTheStockExchangeDetail) {
    UserMessage a{.id = 1,
                  .text = "t",
                  .level = UserMessage::Level::WARNING,
                  .userMessageType = UserMessage::MessageType::DEFAULT,
                  .wrongStockExchangeMessage = std::nullopt};
    UserMessage b = a;
    b.wrongStockExchangeMessage = StockExchangeMessage{.aspectCode = 9,
                                                       .level = 1,
                                                       .custodyAccountId = "c",
                                                       .custodyAccountPositionId = std::nullopt,
                                                       .event = std::nullopt};
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<UserMessage>{}(a), std::hash<UserMessage>{}(b));
    UserMessage c = a;
    c.level = UserMessage::Level::INFORMATION;
    EXPECT_NE(a, c);
    std::unordered_set<UserMessage> set{a, b, c};
    EXPECT_EQ(set.size(), 2u);
}

TEST(UserMessage, EncodesRawValuesAndLeavesAbsentOut) {
    UserMessage message;
    message.id = 3;
    message.userMessageType = UserMessage::MessageType::signPreconditionFailed;
    EXPECT_EQ(JSONEncoder::shared().encode(message),
              R"({"id":3,"userMessageType":"SIGN_PRECONDITION_FAILED"})");
    const auto back = JSONDecoder::shared().decode<UserMessage>(JSONEncoder::shared().encode(message));
    EXPECT_EQ(back, message);
}

TEST(MultipleMessagesAdditionalInfo, EncodesRequiredAlwaysAndOptionalWhenPresent) {
    MultipleMessagesAdditionalInfo info;
    info.signatureDetails =
        MultipleMessagesAdditionalInfo::SignatureDetails{"T", false, std::nullopt, std::nullopt};
    const std::string json = JSONEncoder::shared().encode(info);
    EXPECT_EQ(json, R"({"signatureDetails":{"tokenType":"T","canRememberSignature":false}})");
    EXPECT_EQ(JSONDecoder::shared().decode<MultipleMessagesAdditionalInfo>(json), info);
}

// ---- texts ----

TEST(APIError, ErrorDescriptionLeavesAbsentFieldsEmpty) {
    APIError error;
    error.title = "T";
    error.code = "C";
    EXPECT_EQ(error.errorDescription(), "\n ERROR title: T\nERROR details: \nERROR code: C");
    EXPECT_EQ(APIError().errorDescription(), "\n ERROR title: \nERROR details: \nERROR code: ");
}

TEST(APIError, SharedErrorsCarryTheirTexts) {
    struct Row {
        const APIError& error;
        std::int64_t status;
        std::optional<std::string> title;
        std::optional<std::string> detail;
    };
    const Row rows[] = {
        {APIError::general(), 0, L10n::general_error_title(), L10n::general_error_caption()},
        {APIError::timeout(), 408, L10n::timeout_problem_title_error(),
         L10n::timeout_problem_description_error()},
        {APIError::accessDenied(), 0, L10n::generic_access_denied(), L10n::generic_access_denied()},
        {APIError::notFound(), 404, std::nullopt, std::nullopt},
        {APIError::unauthorized(), 401, std::nullopt, std::nullopt},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.error.status, row.status);
        EXPECT_EQ(row.error.title, row.title);
        EXPECT_EQ(row.error.detail, row.detail);
        EXPECT_FALSE(row.error.code || row.error.userMessages || row.error.additionalInfo);
        if (row.title) {
            EXPECT_FALSE(row.title->empty());
        }
    }
    EXPECT_EQ(&APIError::timeout(), &APIError::timeout());
}

} // namespace
} // namespace hvk
