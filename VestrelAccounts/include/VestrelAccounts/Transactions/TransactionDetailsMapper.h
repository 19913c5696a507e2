#pragma once
// `TransactionDetailsMapper`: builds the label and value rows of a transaction's details, from
// the transaction alone or from the payment loaded for it. It keeps rows without a value.
#include "VestrelAccounts/Transactions/TransactionDetails.h"
#include "VestrelCore/Models/Payment.h"

#include <vector>

namespace hvk {

class TransactionDetailsMapper {
public:
    /// Type, description (area "OTHER" only), amount, booking and value date, sender address
    /// (the debtor for area "OTHER"), ultimate debtor and notification.
    std::vector<TransactionDetailItem> bookingDetails(const Transaction& transaction) const;
    /// Type, description, amount, booking and value date and notification: no addresses.
    std::vector<TransactionDetailItem> creditBookingDetails(const Transaction& transaction) const;
    /// Type and amount of the transaction, the payment's execution date, the instant-payment row
    /// when the domestic part says so, then `paymentBaseDetails`.
    std::vector<TransactionDetailItem> paymentDetails(const Payment& payment, const Transaction& transaction) const;
    /// Reference, beneficiary address and account, debit account owner, description and number;
    /// no rows without a payment base.
    std::vector<TransactionDetailItem> paymentBaseDetails(const Payment& payment) const;
};

} // namespace hvk
