#pragma once
// `TransactionListItem`: one row of the transactions list: the text, the booking date and the
// signed amount, and, where the list asks for it, the balance after the booking (tinted when
// below zero). A booked row pushes the transaction's details; a pending one is not tappable.
#include "VestrelAccounts/Transactions/Transaction.h"
#include "VestrelAccounts/Transactions/TransactionGroups.h"
#include "ui/View.h"

#include <memory>

namespace hvk {

/// Every field a row shows or hands on: the record's own equality looks at its identity only.
bool sameRowContent(const Transaction& a, const Transaction& b);

struct TransactionListItem {
    /// Shared with the list's other renders while the row's content stays the same.
    std::shared_ptr<const Transaction> transaction;
    TransactionsStatus transactionStatus = TransactionsStatus::PROCESSED;
    bool showBalance = false;

    AnyView body(ViewContext& cx) const;

    /// Every field of the record, the status and the balance flag: a long list rebuilds only
    /// the rows that changed (the record's own equality looks at its identity only).
    friend bool operator==(const TransactionListItem& a, const TransactionListItem& b);
};

} // namespace hvk
