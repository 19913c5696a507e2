#include "VestrelAccounts/Transactions/TransactionDetailsViewModel.h"

#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"

#include <utility>

namespace hvk {

namespace {

std::optional<std::string> dateText(const std::optional<Date>& date) {
    return date ? std::optional(dayMonthYearText(*date)) : std::nullopt;
}

} // namespace

TransactionDetailsViewModel::TransactionDetailsViewModel(Transaction transaction)
    : transaction(std::move(transaction)) {
    details = bookingDetails(this->transaction);
}

std::vector<TransactionDetailItem>
TransactionDetailsViewModel::bookingDetails(const Transaction& transaction) {
    const auto& booking = transaction.transactionBooking;
    std::optional<std::string> type;
    if (booking && booking->type)
        type = std::string(json::rawValue(*booking->type));
    const auto amount = transaction.signedAmount();
    return {
        {L10n::generic_type(), type, std::nullopt},
        {L10n::accounts_transaction_detail_description_label(), transaction.description, std::nullopt},
        {L10n::generic_amount(), amount ? std::optional(amount->description()) : std::nullopt, amount},
        {L10n::accounts_transaction_detail_booking_date_label(),
         dateText(booking ? booking->bookingDate : std::nullopt), std::nullopt},
        {L10n::accounts_transaction_detail_value_date_label(),
         dateText(booking ? booking->valueDate : std::nullopt), std::nullopt},
    };
}

} // namespace hvk
