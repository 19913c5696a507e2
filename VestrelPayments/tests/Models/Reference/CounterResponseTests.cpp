/*
 * Checks that a counter is read from JSON as a whole number, and that counter types map to and
 * from their exact raw texts, both by direct conversion and through the shared coders.
 */
#include "VestrelPayments/Models/Reference/CounterResponse.h"

#include "../PaymentsModelsTestCoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace hvk {
namespace {
// The using-declarations and helpers stay with this file when test files share one unity batch.
namespace reference_counter {

using payments_models_testing::decoded;
using payments_models_testing::encoded;

// Zero and negative counts pass through unchanged, and an unknown key beside the counter is
// ignored.
TEST(CounterResponseDecoding, ReadsTheCounterAsAnInteger) {
    struct Case {
        const char* json;
        std::int64_t counter;
    };
    for (const auto& c : std::vector<Case>{{R"({"counter": 0})", 0},
                                           {R"({"counter": 17, "type": "PAYMENTS_TO_SIGN"})", 17},
                                           {R"({"counter": -1})", -1}}) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(decoded<CounterResponse>(c.json).counter, c.counter);
    }
    // Nothing is converted: a text, a fraction and a boolean are all refused. The counter must
    // also sit in an object, so a list or a bare 3 fails.
    for (const char* json : {R"({})", R"({"counter": null})", R"({"counter": "3"})", R"({"counter": 3.5})",
                             R"({"counter": true})", R"([3])", R"(3)"}) {
        SCOPED_TRACE(json);
        EXPECT_THROW(decoded<CounterResponse>(json), DecodingError);
    }
}

TEST(CounterTypeRawValues, MatchExactlyAndCaseSensitively) {
    EXPECT_EQ(rawValue(CounterType::paymentsToApprove), "PAYMENTS_TO_APPROVE");
    EXPECT_EQ(rawValue(CounterType::paymentsToSign), "PAYMENTS_TO_SIGN");
    struct Case {
        const char* text;
        std::optional<CounterType> type;
    };
    // The match is on the whole text. Lower case, the enumerator's own name, a trailing blank and
    // an empty text all give no type instead of a default.
    for (const auto& c : std::vector<Case>{{"PAYMENTS_TO_SIGN", CounterType::paymentsToSign},
                                           {"PAYMENTS_TO_APPROVE", CounterType::paymentsToApprove},
                                           {"payments_to_sign", std::nullopt},
                                           {"paymentsToSign", std::nullopt},
                                           {"PAYMENTS_TO_SIGN ", std::nullopt},
                                           {"", std::nullopt}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(counterTypeFromRawValue(c.text), c.type);
    }
    // Three values go in and two remain, so the repeated one is recognised and the two types stay
    // distinct.
    const std::unordered_set<CounterType> both{CounterType::paymentsToSign, CounterType::paymentsToApprove,
                                               CounterType::paymentsToSign};
    EXPECT_EQ(both.size(), 2u);
}

TEST(CounterTypeCoding, IsItsRawValueText) {
    EXPECT_EQ(encoded(CounterType::paymentsToSign), R"("PAYMENTS_TO_SIGN")");
    EXPECT_EQ(decoded<CounterType>(R"("PAYMENTS_TO_APPROVE")"), CounterType::paymentsToApprove);
    for (const char* json : {R"("payments_to_approve")", R"("UNKNOWN")", "0", "null"}) {
        SCOPED_TRACE(json);
        EXPECT_THROW(decoded<CounterType>(json), DecodingError);
    }
    // The loop above proves only that something is thrown. This pins the kind: a text that names
    // no type is corrupted data.
    try {
        decoded<CounterType>(R"("payments_to_sign")");
        ADD_FAILURE() << "decoded";
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.kind(), DecodingError::Kind::dataCorrupted);
    }
}

} // namespace reference_counter
} // namespace
} // namespace hvk
