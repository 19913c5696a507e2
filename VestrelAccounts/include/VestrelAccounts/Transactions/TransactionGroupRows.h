#pragma once
// A new answer of the transactions request taken in against the groups held before it, so that
// what came again unchanged stays the objects it was: a group whose transactions all equal, field
// by field, those of the held group of its month keeps the held list, and each transaction of
// another group is told by the held one it equals, if any. The back-end gives no version of a
// transaction, so each one of the answer is compared here once, and the list's rows then compare
// by identity instead of comparing every row's content again.
#include "VestrelAccounts/Transactions/Transaction.h"
#include "VestrelAccounts/Transactions/TransactionGroups.h"

#include <memory>
#include <vector>

namespace hvk {

/// What stands for the transactions of one group's list.
struct GroupRows {
    /// Empty: each transaction of the list stands for itself. Else one for each transaction of the
    /// list: the held one it equals in every field (kept alive here), or its own element for a
    /// changed or new one.
    std::vector<std::shared_ptr<const Transaction>> standFor;
};

/// An answer's groups as taken in, and what stands for their transactions (one per group).
struct ComparedGroups {
    std::vector<TimeGroupTransaction> groups;
    std::vector<GroupRows> rows;
};

/// Compares `answer` with the `held` groups, whose transactions `heldRows` stand for (one per held
/// group, or empty when each stands for itself): the n-th group of a month with the held n-th
/// group of that month, a transaction first with the one at its place, then with any of the held
/// group that has its identifying fields. A group whose transactions all equal those at their
/// places keeps the held list (and what stands for them); the answer's other fields are its own.
ComparedGroups compareWithHeld(const std::vector<TimeGroupTransaction>& held,
                               const std::vector<GroupRows>& heldRows,
                               std::vector<TimeGroupTransaction> answer);

} // namespace hvk
