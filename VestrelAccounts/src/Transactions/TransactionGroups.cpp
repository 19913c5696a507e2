#include "VestrelAccounts/Transactions/TransactionGroups.h"

namespace hvk {

bool operator==(const TimeGroupTransaction& lhs, const TimeGroupTransaction& rhs) {
    return lhs.timeGroupId == rhs.timeGroupId && lhs.transactions == rhs.transactions;
}

std::string TransactionsParameters::path() const {
    return "accounts/" + accountId + "/transactions/" + std::string(description(timePeriod));
}

std::map<std::string, std::string> TransactionsParameters::queryItems() const {
    return {{"groupsWithDetails", std::to_string(groupsWithDetails)},
            {"limit", std::to_string(limit)},
            {"status", std::string(rawValue(status))}};
}

} // namespace hvk
