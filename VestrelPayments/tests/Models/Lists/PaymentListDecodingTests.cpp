// Decoding of the payments list answers: every field of a row, the absent optionals, the
// required keys whose lack fails the whole list, wrong types, snake-case keys and dates.
#include "VestrelPayments/Models/Lists/PaymentsListResponses.h"

#include "Models/PaymentModelsTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {
// The using-declarations stay with this file when test files share one unity batch.
namespace lists_decoding {

using fixtures::CurrencyTableScope;
using payment_models_testing::at;
using payment_models_testing::decoded;
using payment_models_testing::decodingError;
using payment_models_testing::JsonCase;

// A pending-payment row with every key, in the order of the row's fields; `replace` swaps the text
// of one key-value pair for another text (or removes it when empty).
const std::string listsFullRow = R"({"amount": {"value": 120.5, "currency": "CHF"},
    "beneficiaryAddress": ["Anna Muster", "Bahnhofstrasse 1", "8001 Zürich"],
    "creatorContractId": "C-7", "debitAccountId": "D-1", "executionDate": "2024-05-02T08:30:00Z",
    "orderId": "O-1", "paymentId": "P-1", "paymentState": {"id": 3, "name": "OPEN"},
    "sumPayments": {"value": 300, "currency": "CHF"}, "approvedById": "U-2", "approvedByName": "Beat Huber",
    "creatorId": "U-1", "creatorName": "Carla Frei", "debitAccountFormatted": "CH93 0076 2011",
    "debitAccountDescription": "Private account", "paymentFileId": "F-9", "isInstantPayment": true})";

std::string listsEdited(std::string json, const std::string& pair, const std::string& replacement) {
    const auto at = json.find(pair);
    EXPECT_NE(at, std::string::npos) << pair;
    if (at == std::string::npos)
        return json;
    json.replace(at, pair.size(), replacement);
    return json;
}

// Removes `"key": value` with the comma that follows it (or, for the last key, the one before).
std::string listsWithout(std::string json, const std::string& pair) {
    const auto start = json.find(pair);
    EXPECT_NE(start, std::string::npos) << pair;
    if (start == std::string::npos)
        return json;
    const auto end = start + pair.size();
    const auto next = json.find_first_not_of(" \n", end);
    if (next != std::string::npos && json[next] == ',') {
        json.erase(start, next + 1 - start);
        return json;
    }
    const auto before = json.find_last_not_of(" \n", start - 1);
    const auto from = json[before] == ',' ? before : start;
    json.erase(from, end - from);
    return json;
}

std::string listsList(const std::string& key, const std::vector<std::string>& rows) {
    std::string json = "{\"" + key + "\": [";
    for (std::size_t i = 0; i < rows.size(); ++i)
        json += (i ? ", " : "") + rows[i];
    return json + "]}";
}

const std::vector<std::string> listsOptionalPairs = {
    R"("amount": {"value": 120.5, "currency": "CHF"})",
    R"("beneficiaryAddress": ["Anna Muster", "Bahnhofstrasse 1", "8001 Zürich"])",
    R"("creatorContractId": "C-7")",
    R"("executionDate": "2024-05-02T08:30:00Z")",
    R"("sumPayments": {"value": 300, "currency": "CHF"})",
    R"("approvedById": "U-2")",
    R"("approvedByName": "Beat Huber")",
    R"("creatorId": "U-1")",
    R"("creatorName": "Carla Frei")",
    R"("debitAccountFormatted": "CH93 0076 2011")",
    R"("debitAccountDescription": "Private account")",
    R"("paymentFileId": "F-9")",
    R"("isInstantPayment": true)",
};

TEST(PaymentListDecoding, ReadsEveryFieldOfAPaymentRow) {
    CurrencyTableScope table({{"CHF", 2}});
    const auto answer = decoded<PaymentsResponse>(listsList("payments", {listsFullRow}));
    ASSERT_EQ(answer.payments.size(), 1u);
    const PaymentSummary& row = answer.payments[0];
    EXPECT_EQ(row.amount, Amount(Decimal::parse("120.5").value(), "CHF"));
    EXPECT_EQ(row.beneficiaryAddress,
              (std::vector<std::string>{"Anna Muster", "Bahnhofstrasse 1", "8001 Zürich"}));
    EXPECT_EQ(row.creatorContractId, "C-7");
    EXPECT_EQ(row.debitAccountId, "D-1");
    EXPECT_EQ(row.executionDate, at("2024-05-02T08:30:00Z"));
    EXPECT_EQ(row.orderId, "O-1");
    EXPECT_EQ(row.paymentId, "P-1");
    EXPECT_EQ(row.paymentState, (PaymentState{3, "OPEN"}));
    EXPECT_EQ(row.sumPayments, Amount(300, "CHF"));
    EXPECT_EQ(row.approvedById, "U-2");
    EXPECT_EQ(row.approvedByName, "Beat Huber");
    EXPECT_EQ(row.creatorId, "U-1");
    EXPECT_EQ(row.creatorName, "Carla Frei");
    EXPECT_EQ(row.debitAccountFormatted, "CH93 0076 2011");
    EXPECT_EQ(row.debitAccountDescription, "Private account");
    EXPECT_EQ(row.paymentFileId, "F-9");
    EXPECT_EQ(row.isInstantPayment, std::optional<bool>(true));
    EXPECT_EQ(row.groupingDate(), at("2024-05-02T08:30:00Z"));
}

TEST(PaymentListDecoding, AmountsAreRoundedToTheirCurrencyDigits) {
    CurrencyTableScope table({{"CHF", 2}, {"JPY", 0}});
    const auto row = decoded<PaymentSummary>(
        listsEdited(listsEdited(listsFullRow, R"({"value": 120.5, "currency": "CHF"})",
                                R"({"value": 10.005, "currency": "CHF"})"),
                    R"({"value": 300, "currency": "CHF"})", R"({"value": 99.5, "currency": "JPY"})"));
    EXPECT_EQ(row.amount, Amount(Decimal::parse("10.01").value(), "CHF"));
    EXPECT_EQ(row.sumPayments, Amount(100, "JPY"));
}

TEST(PaymentListDecoding, EmptyListsDecodeToEmptyLists) {
    EXPECT_TRUE(decoded<PaymentsResponse>(R"({"payments": []})").payments.empty());
    EXPECT_TRUE(decoded<PaymentsToAuthoriseResponse>(R"({"payments": []})").payments.empty());
    EXPECT_TRUE(
        decoded<StandingOrdersToAuthoriseResponse>(R"({"standingOrders": []})").standingOrders.empty());
    EXPECT_TRUE(decoded<StandingOrdersSummaryResponse>(R"({"standingOrders": []})").standingOrders.empty());
}

TEST(PaymentListDecoding, AnswersWithoutTheirListFail) {
    const std::vector<std::string> bad = {"{}",
                                          R"({"payments": null})",
                                          R"({"payments": {}})",
                                          R"({"payments": "none"})",
                                          R"({"standingOrders": []})",
                                          "[]",
                                          "null"};
    for (const auto& json : bad) {
        SCOPED_TRACE(json);
        EXPECT_TRUE(decodingError<PaymentsResponse>(json));
        EXPECT_TRUE(decodingError<PaymentsToAuthoriseResponse>(json));
    }
    for (const auto& json : {std::string("{}"), std::string(R"({"standingOrders": null})"),
                             std::string(R"({"payments": []})")}) {
        SCOPED_TRACE(json);
        EXPECT_TRUE(decodingError<StandingOrdersToAuthoriseResponse>(json));
        EXPECT_TRUE(decodingError<StandingOrdersSummaryResponse>(json));
    }
}

TEST(PaymentListDecoding, OptionalKeysMissingOrNullAreAbsent) {
    std::string missing = listsFullRow;
    std::string nulls = listsFullRow;
    for (const auto& pair : listsOptionalPairs) {
        missing = listsWithout(missing, pair);
        nulls = listsEdited(nulls, pair, pair.substr(0, pair.find(':')) + ": null");
    }
    for (const auto& json : {missing, nulls}) {
        SCOPED_TRACE(json);
        const auto row = decoded<PaymentsResponse>(listsList("payments", {json})).payments.at(0);
        EXPECT_FALSE(row.amount);
        EXPECT_FALSE(row.beneficiaryAddress);
        EXPECT_FALSE(row.creatorContractId);
        EXPECT_FALSE(row.executionDate);
        EXPECT_FALSE(row.sumPayments);
        EXPECT_FALSE(row.approvedById);
        EXPECT_FALSE(row.approvedByName);
        EXPECT_FALSE(row.creatorId);
        EXPECT_FALSE(row.creatorName);
        EXPECT_FALSE(row.debitAccountFormatted);
        EXPECT_FALSE(row.debitAccountDescription);
        EXPECT_FALSE(row.paymentFileId);
        EXPECT_FALSE(row.isInstantPayment);
        EXPECT_EQ(row.groupingDate(), std::nullopt);
        EXPECT_EQ(row.paymentId, "P-1");
        EXPECT_EQ(row.orderId, "O-1");
    }
}

TEST(PaymentListDecoding, InstantPaymentFalseIsKeptApartFromAbsent) {
    const auto no = decoded<PaymentSummary>(
        listsEdited(listsFullRow, R"("isInstantPayment": true)", R"("isInstantPayment": false)"));
    EXPECT_EQ(no.isInstantPayment, std::optional<bool>(false));
    const auto absent = decoded<PaymentSummary>(listsWithout(listsFullRow, R"("isInstantPayment": true)"));
    EXPECT_EQ(absent.isInstantPayment, std::nullopt);
}

// One bad row fails the whole list, whatever the other rows hold.
TEST(PaymentListDecoding, BadRowsFailTheWholeList) {
    const std::vector<JsonCase> cases = {
        {"no paymentState", listsWithout(listsFullRow, R"("paymentState": {"id": 3, "name": "OPEN"})")},
        {"no orderId", listsWithout(listsFullRow, R"("orderId": "O-1")")},
        {"no paymentId", listsWithout(listsFullRow, R"("paymentId": "P-1")")},
        {"no debitAccountId", listsWithout(listsFullRow, R"("debitAccountId": "D-1")")},
        {"null paymentId", listsEdited(listsFullRow, R"("paymentId": "P-1")", R"("paymentId": null)")},
        {"state listsWithout name",
         listsEdited(listsFullRow, R"({"id": 3, "name": "OPEN"})", R"({"id": 3})")},
        {"state listsWithout id",
         listsEdited(listsFullRow, R"({"id": 3, "name": "OPEN"})", R"({"name": "OPEN"})")},
        {"state id as text", listsEdited(listsFullRow, R"({"id": 3,)", R"({"id": "3",)")},
        {"state id with fraction", listsEdited(listsFullRow, R"({"id": 3,)", R"({"id": 3.5,)")},
        {"numeric paymentId", listsEdited(listsFullRow, R"("paymentId": "P-1")", R"("paymentId": 12)")},
        {"amount listsWithout currency",
         listsEdited(listsFullRow, R"({"value": 120.5, "currency": "CHF"})", R"({"value": 120.5})")},
        {"amount value as text", listsEdited(listsFullRow, R"({"value": 120.5,)", R"({"value": "120.5",)")},
        {"amount as number", listsEdited(listsFullRow, R"({"value": 120.5, "currency": "CHF"})", "120.5")},
        {"address as text",
         listsEdited(listsFullRow, R"(["Anna Muster", "Bahnhofstrasse 1", "8001 Zürich"])", R"("Anna")")},
        {"address line as number", listsEdited(listsFullRow, R"(["Anna Muster",)", R"([7,)")},
        {"instant as text",
         listsEdited(listsFullRow, R"("isInstantPayment": true)", R"("isInstantPayment": "true")")},
        {"instant as number",
         listsEdited(listsFullRow, R"("isInstantPayment": true)", R"("isInstantPayment": 1)")},
        {"creator as number",
         listsEdited(listsFullRow, R"("creatorName": "Carla Frei")", R"("creatorName": 5)")},
        {"date not a date", listsEdited(listsFullRow, R"("2024-05-02T08:30:00Z")", R"("02.05.2024")")},
        {"date as number", listsEdited(listsFullRow, R"("2024-05-02T08:30:00Z")", "1714638600")},
        {"row not an object", "[]"},
        {"row null", "null"},
    };
    const std::string good = listsFullRow;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(decodingError<PaymentsResponse>(listsList("payments", {good, c.json, good})));
        EXPECT_TRUE(decodingError<PaymentsToAuthoriseResponse>(listsList("payments", {c.json})));
    }
}

TEST(PaymentListDecoding, ABadDateNamesTheText) {
    const auto error = decodingError<PaymentsResponse>(
        listsList("payments", {listsEdited(listsFullRow, R"("2024-05-02T08:30:00Z")", R"("soon")")}));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), DecodingError::Kind::dataCorrupted);
    EXPECT_EQ(error->debugDescription(), "Invalid date: soon");
    EXPECT_EQ(error->codingPath(), "payments[0].executionDate");
}

// The document lists "orderId" as a number before it lacks "debitAccountId"; the row's fields put
// "debitAccountId" first, and that is the key the error names.
TEST(PaymentListDecoding, TheErrorNamesTheFirstBadKeyInFieldOrder) {
    const std::string row = R"({"orderId": 5, "paymentId": "P-1", "paymentState": {"id": 1, "name": "A"}})";
    const auto error = decodingError<PaymentsResponse>(listsList("payments", {listsFullRow, row}));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), DecodingError::Kind::keyNotFound);
    EXPECT_EQ(error->codingPath(), "payments[1].debitAccountId");

    const std::string typed =
        R"({"paymentState": {"id": 1, "name": 2}, "orderId": 5, "paymentId": "P-1", "debitAccountId": "D"})";
    const auto typeError = decodingError<PaymentsResponse>(listsList("payments", {typed}));
    ASSERT_TRUE(typeError);
    EXPECT_EQ(typeError->kind(), DecodingError::Kind::typeMismatch);
    EXPECT_EQ(typeError->codingPath(), "payments[0].orderId");
}

TEST(PaymentListDecoding, ALongListFailsAtItsOneBadRow) {
    std::vector<std::string> rows(2000, listsFullRow);
    EXPECT_EQ(decoded<PaymentsResponse>(listsList("payments", rows)).payments.size(), 2000u);
    rows[1999] = listsEdited(listsFullRow, R"({"id": 3, "name": "OPEN"})", R"({"id": 3})");
    const auto error = decodingError<PaymentsResponse>(listsList("payments", rows));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), DecodingError::Kind::keyNotFound);
    EXPECT_EQ(error->codingPath(), "payments[1999].paymentState.name");
}

TEST(PaymentListDecoding, SnakeCaseKeysDecodeTheSame) {
    std::string snake = listsEdited(listsFullRow, R"("executionDate")", R"("execution_date")");
    snake = listsEdited(snake, R"("paymentId")", R"("payment_id")");
    snake = listsEdited(snake, R"("debitAccountId")", R"("debit_account_id")");
    snake = listsEdited(snake, R"("isInstantPayment")", R"("is_instant_payment")");
    const auto fromSnake = decoded<PaymentSummary>(snake);
    const auto fromCamel = decoded<PaymentSummary>(listsFullRow);
    EXPECT_EQ(fromSnake.executionDate, fromCamel.executionDate);
    EXPECT_EQ(fromSnake.paymentId, "P-1");
    EXPECT_EQ(fromSnake.debitAccountId, "D-1");
    EXPECT_EQ(fromSnake.isInstantPayment, std::optional<bool>(true));
}

TEST(PaymentListDecoding, UnknownKeysAreIgnored) {
    const auto row = decoded<PaymentSummary>(
        listsEdited(listsFullRow, R"("creatorId": "U-1")",
                    R"("creatorId": "U-1", "paymentType": "DOMESTIC", "extra": {"a": [1, null]})"));
    EXPECT_EQ(row.creatorId, "U-1");
    EXPECT_EQ(row.creatorName, "Carla Frei");
}

TEST(PaymentListDecoding, DatesTakeEveryFormOfTheSharedDecoder) {
    struct Form {
        std::string text;
        const char* instant;
        double fraction;
    };
    const std::vector<Form> forms = {
        {R"("2024-05-02T08:30:00Z")", "2024-05-02T08:30:00Z", 0},
        {R"("2024-05-02T08:30:00.250Z")", "2024-05-02T08:30:00Z", 0.25},
        {R"("2024-05-02T10:30:00+02:00")", "2024-05-02T08:30:00Z", 0},
        {R"("2024-05-02")", "2024-05-02T00:00:00Z", 0},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.text);
        const auto row =
            decoded<PaymentSummary>(listsEdited(listsFullRow, R"("2024-05-02T08:30:00Z")", form.text));
        ASSERT_TRUE(row.executionDate);
        EXPECT_DOUBLE_EQ(row.executionDate->timeIntervalSince1970(),
                         at(form.instant).timeIntervalSince1970() + form.fraction);
    }
}

// Empty texts, duplicate rows and states the app has no name for pass through as they come.
TEST(PaymentListDecoding, NothingElseIsValidated) {
    const std::string odd =
        listsEdited(listsEdited(listsFullRow, R"("paymentId": "P-1")", R"("paymentId": "")"),
                    R"({"id": 3, "name": "OPEN"})", R"({"id": -42, "name": ""})");
    const auto answer = decoded<PaymentsResponse>(listsList("payments", {odd, odd}));
    ASSERT_EQ(answer.payments.size(), 2u);
    EXPECT_EQ(answer.payments[1].paymentId, "");
    EXPECT_EQ(answer.payments[1].paymentState, (PaymentState{-42, ""}));
}

// --- standing orders

const std::string listsToAuthoriseRow =
    R"({"amount": {"value": 50, "currency": "EUR"}, "beneficiaryAddress": ["Max"],
    "creatorContractId": "C-1", "executionDate": "2024-06-01", "orderId": "SO-1", "paymentId": "SP-1",
    "debitAccountId": "D-2", "paymentState": {"id": 7, "name": "TO_APPROVE"}, "approvedById": "U-3",
    "approvedByName": "Dora", "creatorId": "U-4", "creatorName": "Emil", "debitAccountFormatted": "CH12",
    "debitAccountDescription": "Savings", "paymentFileId": "F-1", "eventFrequency": "MONTHLY",
    "isInstantPayment": false})";

TEST(StandingOrderListDecoding, ReadsEveryFieldOfAToAuthoriseRow) {
    const auto answer =
        decoded<StandingOrdersToAuthoriseResponse>(listsList("standingOrders", {listsToAuthoriseRow}));
    ASSERT_EQ(answer.standingOrders.size(), 1u);
    const auto& row = answer.standingOrders[0];
    EXPECT_EQ(row.amount, Amount(50, "EUR"));
    EXPECT_EQ(row.beneficiaryAddress, std::vector<std::string>{"Max"});
    EXPECT_EQ(row.creatorContractId, "C-1");
    EXPECT_EQ(row.executionDate, at("2024-06-01T00:00:00Z"));
    EXPECT_EQ(row.orderId, "SO-1");
    EXPECT_EQ(row.paymentId, "SP-1");
    EXPECT_EQ(row.debitAccountId, "D-2");
    EXPECT_EQ(row.paymentState, (PaymentState{7, "TO_APPROVE"}));
    EXPECT_EQ(row.approvedById, "U-3");
    EXPECT_EQ(row.approvedByName, "Dora");
    EXPECT_EQ(row.creatorId, "U-4");
    EXPECT_EQ(row.creatorName, "Emil");
    EXPECT_EQ(row.debitAccountFormatted, "CH12");
    EXPECT_EQ(row.debitAccountDescription, "Savings");
    EXPECT_EQ(row.paymentFileId, "F-1");
    EXPECT_EQ(row.eventFrequency, "MONTHLY");
    EXPECT_EQ(row.isInstantPayment, std::optional<bool>(false));
    EXPECT_EQ(row.groupingDate(), at("2024-06-01T00:00:00Z"));
}

TEST(StandingOrderListDecoding, AToAuthoriseRowWithSumPaymentsIgnoresIt) {
    const auto row = decoded<StandingOrderToAuthoriseSummary>(
        listsEdited(listsToAuthoriseRow, R"("paymentFileId": "F-1")",
                    R"("paymentFileId": "F-1", "sumPayments": {"value": 1, "currency": "CHF"})"));
    EXPECT_EQ(row.paymentFileId, "F-1");
    EXPECT_EQ(row.amount, Amount(50, "EUR"));
}

TEST(StandingOrderListDecoding, AToAuthoriseRowNeedsItsIdsAndState) {
    const std::vector<JsonCase> cases = {
        {"no orderId", listsWithout(listsToAuthoriseRow, R"("orderId": "SO-1")")},
        {"no paymentId", listsWithout(listsToAuthoriseRow, R"("paymentId": "SP-1")")},
        {"no debitAccountId", listsWithout(listsToAuthoriseRow, R"("debitAccountId": "D-2")")},
        {"no paymentState",
         listsWithout(listsToAuthoriseRow, R"("paymentState": {"id": 7, "name": "TO_APPROVE"})")},
        {"frequency as number", listsEdited(listsToAuthoriseRow, R"("MONTHLY")", "12")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(decodingError<StandingOrdersToAuthoriseResponse>(
            listsList("standingOrders", {listsToAuthoriseRow, c.json})));
    }
    std::string bare = listsToAuthoriseRow;
    for (const char* pair : {R"("amount": {"value": 50, "currency": "EUR"})",
                             R"("beneficiaryAddress": ["Max"])", R"("eventFrequency": "MONTHLY")",
                             R"("isInstantPayment": false)", R"("executionDate": "2024-06-01")"})
        bare = listsWithout(bare, pair);
    const auto row = decoded<StandingOrderToAuthoriseSummary>(bare);
    EXPECT_FALSE(row.amount || row.beneficiaryAddress || row.eventFrequency || row.isInstantPayment ||
                 row.executionDate);
}

std::string listsStandingOrderRow(const std::string& standingOrderData) {
    return R"({"paymentData": )" + listsFullRow + R"(, "standingOrderData": )" + standingOrderData + "}";
}

TEST(StandingOrderListDecoding, ASummaryRowKeepsThePaymentAndItsInterval) {
    const auto answer = decoded<StandingOrdersSummaryResponse>(listsList(
        "standingOrders", {listsStandingOrderRow(R"({"intervalDescription": "Monthly on the 1st"})")}));
    ASSERT_EQ(answer.standingOrders.size(), 1u);
    const auto& row = answer.standingOrders[0];
    EXPECT_EQ(row.standingOrderData.intervalDescription, "Monthly on the 1st");
    EXPECT_EQ(row.paymentData().paymentId, "P-1");
    EXPECT_EQ(row.paymentData().sumPayments, Amount(300, "CHF"));
    EXPECT_EQ(row.paymentId, "P-1");
    EXPECT_EQ(row.orderId, "O-1");
    EXPECT_EQ(row.creatorName, "Carla Frei");
    EXPECT_EQ(row.groupingDate(), at("2024-05-02T08:30:00Z"));
}

TEST(StandingOrderListDecoding, AnEmptyIntervalObjectHasNoDescription) {
    for (const char* data : {"{}", R"({"intervalDescription": null})", R"({"other": 1})"}) {
        SCOPED_TRACE(data);
        const auto row = decoded<StandingOrdersSummaryResponse>(
            listsList("standingOrders", {listsStandingOrderRow(data)}));
        EXPECT_EQ(row.standingOrders.at(0).standingOrderData.intervalDescription, std::nullopt);
    }
}

TEST(StandingOrderListDecoding, ASummaryRowNeedsBothParts) {
    const std::vector<JsonCase> cases = {
        {"no standingOrderData", R"({"paymentData": )" + listsFullRow + "}"},
        {"null standingOrderData", R"({"paymentData": )" + listsFullRow + R"(, "standingOrderData": null})"},
        {"standingOrderData a list", listsStandingOrderRow("[]")},
        {"interval as number", listsStandingOrderRow(R"({"intervalDescription": 3})")},
        {"no paymentData", R"({"standingOrderData": {}})"},
        {"paymentData listsWithout paymentId", R"({"paymentData": )" +
                                                   listsWithout(listsFullRow, R"("paymentId": "P-1")") +
                                                   R"(, "standingOrderData": {}})"},
        {"flat row", listsFullRow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(decodingError<StandingOrdersSummaryResponse>(
            listsList("standingOrders", {listsStandingOrderRow("{}"), c.json})));
    }
}

TEST(StandingOrderListDecoding, TheErrorOfAMissingIntervalNamesIt) {
    const auto error = decodingError<StandingOrdersSummaryResponse>(
        listsList("standingOrders", {R"({"standingOrderData": {}, "paymentData": )" + listsFullRow + "}",
                                     R"({"paymentData": )" + listsFullRow + "}"}));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), DecodingError::Kind::keyNotFound);
    EXPECT_EQ(error->codingPath(), "standingOrders[1].standingOrderData");
}

} // namespace lists_decoding
} // namespace
} // namespace hvk
