#pragma once
// `TransactionDetailsViewModel`: the rows of the details of one transaction: its booking type,
// text, amount and dates. Rows without a value are kept; the screen leaves them out.
#include "VestrelAccounts/Transactions/Transaction.h"
#include "reactive/Published.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk {

/// One label and value row of the details. An amount row carries the amount it shows.
struct TransactionDetailItem {
    std::string label;
    std::optional<std::string> value;
    std::optional<Amount> amount;

    /// No text to show: absent or empty, and no amount.
    bool isEmpty() const { return !amount && (!value || value->empty()); }
};

class TransactionDetailsViewModel : public ObservableObject {
public:
    explicit TransactionDetailsViewModel(Transaction transaction);

    const Transaction transaction;
    Published<std::vector<TransactionDetailItem>> details{this, {}};

    /// Type ("CREDIT" or "DEBIT" as booked), text, signed amount, booking date and value date.
    static std::vector<TransactionDetailItem> bookingDetails(const Transaction& transaction);
};

} // namespace hvk
