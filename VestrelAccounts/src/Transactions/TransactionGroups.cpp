/*
 * Month groups are equal when their ids and their transactions are equal.
 */
#include "VestrelAccounts/Transactions/TransactionGroups.h"

namespace hvk {

bool operator==(const TimeGroupTransaction& lhs, const TimeGroupTransaction& rhs) {
    return lhs.timeGroupId == rhs.timeGroupId && lhs.transactions == rhs.transactions;
}

} // namespace hvk
