/*
 * Pins the JSON form of a payment search body in both directions. The encoding tests compare the
 * whole text, so key order, spacing and the omission of absent fields all count. The decoding
 * tests read such a text back, accept null for an absent optional and expect DecodingError for a
 * wrong shape. A shared builder supplies the three fields that the shortest expected text
 * contains, and the tests then set optional fields on its result.
 */
#include "VestrelPayments/Models/Search/PaymentSearchBody.h"

#include "../PaymentsModelsTestCoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {
// The using-declarations and helpers stay with this file when test files share one unity batch.
namespace search_body {

using payments_models_testing::at;
using payments_models_testing::decoded;
using payments_models_testing::encoded;

// Leaves the optional fields unset, so a test states just what it adds. The decoding tests also
// use the result as their expected value, so a changed default here must be changed in the JSON
// texts as well.
PaymentSearchBody searchBodyWithState(const char* state) {
    PaymentSearchBody body;
    body.paymentState = state;
    body.sortField = "executionDate";
    body.sortOrder = "ASC";
    return body;
}

TEST(PaymentSearchBodyEncoding, WritesPresentFieldsInOrderAndLeavesAbsentOnesOut) {
    struct Case {
        const char* name;
        PaymentSearchBody body;
        const char* json;
    };
    auto cancelled = searchBodyWithState("CANCELLED");

    // Presence decides whether the counter is written, not its value: 0 has to appear as a number,
    // where a plain truth test would drop it.
    auto pendingWithZero = searchBodyWithState("PENDING");
    pendingWithZero.searchPendingPaymentsCounter = 0;

    // An empty text is still a present query, so the key is written with an empty value.
    auto emptyQuery = searchBodyWithState("PENDING");
    emptyQuery.query = "";
    emptyQuery.searchPendingPaymentsCounter = 7;

    // The quotes inside the query have to come out escaped, and a negative counter is written as
    // it stands. The three amount bounds are given in the order equal, greaterThan, lessThan.
    auto everything = searchBodyWithState("PENDING");
    everything.query = "rent \"May\"";
    everything.accountNumber = "CH93 0076";
    everything.searchPendingPaymentsCounter = -1;
    everything.amountRange = PaymentSearchBody::AmountRange{10, 5, 20};
    everything.timeRange =
        PaymentSearchBody::TimeRange{at("2026-01-01T00:00:00Z"), at("2026-12-31T23:59:59Z")};

    // The start lies at 07.890 seconds and is expected as 05:06:07Z, not 05:06:08Z: the fraction
    // is cut off, not rounded.
    auto onlyBounds = searchBodyWithState("PENDING");
    onlyBounds.amountRange = PaymentSearchBody::AmountRange{std::nullopt, 100, std::nullopt};
    onlyBounds.timeRange = PaymentSearchBody::TimeRange{at("2026-03-04T05:06:07.890Z"), std::nullopt};

    // A range that is present without bounds differs from no range at all: it writes {} where an
    // absent one leaves out its key.
    auto emptyRanges = searchBodyWithState("PENDING");
    emptyRanges.amountRange = PaymentSearchBody::AmountRange{};
    emptyRanges.timeRange = PaymentSearchBody::TimeRange{};

    // Adjacent raw literals are joined without anything between them, so each expected text is one
    // compact line with no blanks between its members.
    const std::vector<Case> cases{
        {"cancelled search: exactly three keys", cancelled,
         R"({"paymentState":"CANCELLED","sortField":"executionDate","sortOrder":"ASC"})"},
        {"counter zero is written", pendingWithZero,
         R"({"paymentState":"PENDING","searchPendingPaymentsCounter":0,"sortField":"executionDate","sortOrder":"ASC"})"},
        {"empty query is written", emptyQuery,
         R"({"query":"","paymentState":"PENDING","searchPendingPaymentsCounter":7,"sortField":"executionDate","sortOrder":"ASC"})"},
        {"every field, in declaration order", everything,
         R"({"query":"rent \"May\"","paymentState":"PENDING","accountNumber":"CH93 0076",)"
         R"("searchPendingPaymentsCounter":-1,"sortField":"executionDate","sortOrder":"ASC",)"
         R"("amountRange":{"equal":10,"greaterThan":5,"lessThan":20},)"
         R"("timeRange":{"from":"2026-01-01T00:00:00Z","to":"2026-12-31T23:59:59Z"}})"},
        {"single bounds; dates in UTC without fraction", onlyBounds,
         R"({"paymentState":"PENDING","sortField":"executionDate","sortOrder":"ASC",)"
         R"("amountRange":{"greaterThan":100},"timeRange":{"from":"2026-03-04T05:06:07Z"}})"},
        {"present but empty ranges are empty objects", emptyRanges,
         R"({"paymentState":"PENDING","sortField":"executionDate","sortOrder":"ASC","amountRange":{},"timeRange":{}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(encoded(c.body), c.json);
    }
}

// The ranges can also be encoded on their own, outside a search body, and follow the same rule of
// leaving out unset bounds.
TEST(PaymentSearchBodyEncoding, RangesAloneWriteOnlyTheirPresentBounds) {
    EXPECT_EQ(encoded(PaymentSearchBody::TimeRange{at("2026-05-01T12:00:00Z"), std::nullopt}),
              R"({"from":"2026-05-01T12:00:00Z"})");
    EXPECT_EQ(encoded(PaymentSearchBody::TimeRange{std::nullopt, at("2026-05-01T12:00:00Z")}),
              R"({"to":"2026-05-01T12:00:00Z"})");
    EXPECT_EQ(encoded(PaymentSearchBody::AmountRange{std::nullopt, 42, std::nullopt}),
              R"({"greaterThan":42})");
    // INT64_MIN has no positive counterpart in 64 bits, so a writer that negated the number before
    // printing its digits would overflow here.
    EXPECT_EQ(encoded(PaymentSearchBody::AmountRange{std::nullopt, std::nullopt, INT64_MIN}),
              R"({"lessThan":-9223372036854775808})");
}

// A round trip gives back an equal body only if encoding loses nothing, which is why the time used
// here has whole seconds.
TEST(PaymentSearchBodyDecoding, ReadsWhatItWritesAndTakesNullForAbsent) {
    auto full = searchBodyWithState("PENDING");
    full.query = "Miete";
    full.accountNumber = "100-1";
    full.searchPendingPaymentsCounter = 2;
    full.amountRange = PaymentSearchBody::AmountRange{std::nullopt, 5, 50};
    full.timeRange = PaymentSearchBody::TimeRange{at("2026-01-01T00:00:00Z"), std::nullopt};
    EXPECT_EQ(decoded<PaymentSearchBody>(encoded(full)), full);

    // Null is accepted at the top level and inside a range alike. The unknown key is skipped
    // together with its list, and a date without a time is read as midnight UTC.
    const auto withNulls = decoded<PaymentSearchBody>(
        R"({"query": null, "paymentState": "CANCELLED", "accountNumber": null, "searchPendingPaymentsCounter": null,)"
        R"( "sortField": "executionDate", "sortOrder": "ASC", "amountRange": {"equal": null, "lessThan": 3},)"
        R"( "timeRange": {"from": null, "to": "2026-02-03"}, "unknown": [1, 2]})");
    // Both ranges are expected to be present with one bound each: a null bound empties that bound,
    // not the range around it.
    auto expected = searchBodyWithState("CANCELLED");
    expected.amountRange = PaymentSearchBody::AmountRange{std::nullopt, std::nullopt, 3};
    expected.timeRange = PaymentSearchBody::TimeRange{std::nullopt, at("2026-02-03T00:00:00Z")};
    EXPECT_EQ(withNulls, expected);
}

TEST(PaymentSearchBodyDecoding, ARequiredFieldMissingOrOfAnotherTypeFails) {
    const std::string good =
        R"({"paymentState": "PENDING", "sortField": "executionDate", "sortOrder": "ASC"})";
    // The valid text is decoded first as a control, so that a failure below can be put down to the
    // fault in its case.
    EXPECT_EQ(decoded<PaymentSearchBody>(good), searchBodyWithState("PENDING"));
    struct Case {
        const char* name;
        const char* json;
    };
    // An optional field of the wrong type fails too and is not treated as absent. Nothing is
    // converted: the text "2" does not become the counter 2, and 1.5 is not cut to 1.
    for (
        const auto& c : std::vector<Case>{
            {"no paymentState", R"({"sortField": "executionDate", "sortOrder": "ASC"})"},
            {"sortField null", R"({"paymentState": "PENDING", "sortField": null, "sortOrder": "ASC"})"},
            {"sortOrder a number",
             R"({"paymentState": "PENDING", "sortField": "executionDate", "sortOrder": 1})"},
            {"counter a text",
             R"({"paymentState": "PENDING", "searchPendingPaymentsCounter": "2", "sortField": "e", "sortOrder": "ASC"})"},
            {"amount bound with fraction",
             R"({"paymentState": "PENDING", "sortField": "e", "sortOrder": "ASC", "amountRange": {"equal": 1.5}})"},
            {"time bound not a date",
             R"({"paymentState": "PENDING", "sortField": "e", "sortOrder": "ASC", "timeRange": {"from": "soon"}})"},
            {"time range a list",
             R"({"paymentState": "PENDING", "sortField": "e", "sortOrder": "ASC", "timeRange": []})"},
        }) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(decoded<PaymentSearchBody>(c.json), DecodingError);
    }
}

} // namespace search_body
} // namespace
} // namespace hvk
