/*
 * Sorts a transaction into a payment, a stock exchange order or another kind, each carrying its
 * booking type.
 */
#include "VestrelAccounts/Transactions/TransactionDetails.h"

namespace hvk {

TransactionDetailsType::TransactionDetailsType(const Transaction& transaction) {
    const auto& paymentPart = transaction.transactionPayment;
    const auto& bookingPart = transaction.transactionBooking;
    // All of these parts are needed; if one is missing, case_ keeps its default.
    if (!paymentPart || !paymentPart->transactionArea || !bookingPart || !bookingPart->type)
        return;
    const BookingType bookingType = *bookingPart->type;
    switch (*paymentPart->transactionArea) {
    case TransactionArea::payment:
        case_ = TransactionDetailsType::payment{bookingType};
        return;
    case TransactionArea::stockExchange:
        case_ = stockExchangeOrder{bookingType};
        return;
    // These areas share one case, so the area itself can no longer be told from the result.
    case TransactionArea::standingOrder:
    case TransactionArea::accountClosure:
    case TransactionArea::planData:
    case TransactionArea::trevimax:
    case TransactionArea::other:
        case_ = other{bookingType};
        return;
    }
}

std::optional<BookingType> TransactionDetailsType::bookingType() const {
    return std::visit(
        [](const auto& value) -> std::optional<BookingType> {
            // Checked at compile time for each alternative, so one without a bookingType member
            // still compiles and gives no value.
            if constexpr (requires { value.bookingType; })
                return value.bookingType;
            else
                return std::nullopt;
        },
        case_);
}

} // namespace hvk
