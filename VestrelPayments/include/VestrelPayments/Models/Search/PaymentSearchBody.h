/*
 * Holds the filter and sort values of a search as plain data and pairs each field with its JSON
 * key. The two nested ranges are values of their own, so each brings its own equality and key
 * list, on which those of the body build. The Coding specializations at the end hand all three
 * types to FieldOrderCoding. Nothing here checks or normalizes a value; a body carries what its
 * builder put in.
 */
#pragma once
// `PaymentSearchBody`: the body of a payment search, with its optional amount bounds and period.
// Absent optional fields are left out of the JSON, never written as null.
#include "VestrelPayments/Models/Orders/FieldOrderDecoding.h"
#include "foundation/Date.h"
#include "json/Coding.h"

#include <cstdint>
#include <optional>
#include <string>

namespace hvk {

struct PaymentSearchBody {
    /// Integer amount bounds without a currency.
    struct AmountRange {
        // The bounds are independent of each other, and an absent bound is not zero: a range with
        // equal set to 0 differs from one where equal is unset.
        std::optional<std::int64_t> equal;
        std::optional<std::int64_t> greaterThan;
        std::optional<std::int64_t> lessThan;

        friend bool operator==(const AmountRange&, const AmountRange&) = default;

        // Stands after the fields because the class is still incomplete here, so only members
        // already declared can be named. The quoted text is the JSON name; renaming a member alone
        // leaves the JSON as it was.
        static constexpr auto codingKeys = json::keys(json::key("equal", &AmountRange::equal),
                                                      json::key("greaterThan", &AmountRange::greaterThan),
                                                      json::key("lessThan", &AmountRange::lessThan));
    };

    /// A period between two points in time, either end open.
    struct TimeRange {
        std::optional<Date> from;
        std::optional<Date> to;

        friend bool operator==(const TimeRange&, const TimeRange&) = default;

        static constexpr auto codingKeys =
            json::keys(json::key("from", &TimeRange::from), json::key("to", &TimeRange::to));
    };

    std::optional<std::string> query;
    std::string paymentState; // "PENDING" or "CANCELLED"
    std::optional<std::string> accountNumber;
    std::optional<std::int64_t> searchPendingPaymentsCounter;
    std::string sortField;
    std::string sortOrder;
    // An absent range and a present range without any bound are different values and compare
    // unequal.
    std::optional<AmountRange> amountRange;
    std::optional<TimeRange> timeRange;

    friend bool operator==(const PaymentSearchBody&, const PaymentSearchBody&) = default;

    static constexpr auto codingKeys = json::keys(
        json::key("query", &PaymentSearchBody::query),
        json::key("paymentState", &PaymentSearchBody::paymentState),
        json::key("accountNumber", &PaymentSearchBody::accountNumber),
        json::key("searchPendingPaymentsCounter", &PaymentSearchBody::searchPendingPaymentsCounter),
        json::key("sortField", &PaymentSearchBody::sortField),
        json::key("sortOrder", &PaymentSearchBody::sortOrder),
        json::key("amountRange", &PaymentSearchBody::amountRange),
        json::key("timeRange", &PaymentSearchBody::timeRange));
};

} // namespace hvk

template <>
struct hvk::json::Coding<hvk::PaymentSearchBody::AmountRange>
    : hvk::payments_coding::FieldOrderCoding<hvk::PaymentSearchBody::AmountRange> {};
template <>
struct hvk::json::Coding<hvk::PaymentSearchBody::TimeRange>
    : hvk::payments_coding::FieldOrderCoding<hvk::PaymentSearchBody::TimeRange> {};
template <>
struct hvk::json::Coding<hvk::PaymentSearchBody>
    : hvk::payments_coding::FieldOrderCoding<hvk::PaymentSearchBody> {};
