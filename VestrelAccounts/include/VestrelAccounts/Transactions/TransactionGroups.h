#pragma once
// The account transactions request: its parameters, the pending or processed status it asks for,
// and the answer, a list of period groups of transactions. Decoding is strict like the records.
#include "VestrelAccounts/Transactions/Transaction.h"
#include "VestrelCore/Models/SanityValue.h"
#include "VestrelCore/Models/TimePeriod.h"
#include "foundation/SharedList.h"
#include "json/Coding.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

/// One period's group of transactions.
struct TimeGroupTransaction {
    SanityValue sanityValue = SanityValue::dataComplete;
    std::optional<std::int64_t> day;
    bool hasMore = false;
    /// Shared by the copies of the answer (the loader's, the model's, the rows of a list).
    std::optional<SharedList<Transaction>> transactions;
    TimePeriod timePeriod = TimePeriod::month;
    std::optional<std::int64_t> month;
    std::int64_t numberOfDays = 0;
    std::string timeGroupId;
    std::optional<std::int64_t> year;

    /// Equal `timeGroupId` and equal transactions (absent differs from an empty list); the rest
    /// is ignored.
    friend bool operator==(const TimeGroupTransaction& lhs, const TimeGroupTransaction& rhs);

    static constexpr auto codingKeys = json::keys(
        json::key("sanityValue", &TimeGroupTransaction::sanityValue),
        json::key("day", &TimeGroupTransaction::day), json::key("hasMore", &TimeGroupTransaction::hasMore),
        json::key("transactions", &TimeGroupTransaction::transactions),
        json::key("timePeriod", &TimeGroupTransaction::timePeriod),
        json::key("month", &TimeGroupTransaction::month),
        json::key("numberOfDays", &TimeGroupTransaction::numberOfDays),
        json::key("timeGroupId", &TimeGroupTransaction::timeGroupId),
        json::key("year", &TimeGroupTransaction::year));
};

/// The answer of the transactions request, groups in the server's order.
struct TransactionGroupsResponse {
    std::vector<TimeGroupTransaction> transactionGroups;

    static constexpr auto codingKeys =
        json::keys(json::key("transactionGroups", &TransactionGroupsResponse::transactionGroups));
};

/// Which transactions to ask for; sent only as the "status" query item, never as JSON.
enum class TransactionsStatus { PENDING, PROCESSED };

/// "PENDING" or "PROCESSED".
constexpr std::string_view rawValue(TransactionsStatus status) {
    return status == TransactionsStatus::PENDING ? "PENDING" : "PROCESSED";
}

/// The status of exactly that raw text, none for any other.
constexpr std::optional<TransactionsStatus> transactionsStatus(std::string_view rawValue) {
    if (rawValue == "PENDING")
        return TransactionsStatus::PENDING;
    if (rawValue == "PROCESSED")
        return TransactionsStatus::PROCESSED;
    return std::nullopt;
}

/// The input of one transactions request.
struct TransactionsParameters {
    std::string accountId;
    TimePeriod timePeriod = TimePeriod::month;
    std::int64_t groupsWithDetails = 0;
    std::int64_t limit = 0;
    TransactionsStatus status = TransactionsStatus::PROCESSED;

    friend bool operator==(const TransactionsParameters&, const TransactionsParameters&) = default;
};

} // namespace hvk
