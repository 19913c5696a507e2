/*
 * Turns a transaction, and for payments the payment as well, into an ordered list of labelled rows
 * for the details screen. Each public method fixes its own order of rows, and small helpers turn
 * optional data into optional texts. Rows are added even when their value is absent; the view
 * leaves out label rows with nothing to show, so missing data needs no handling here.
 */
#include "VestrelAccounts/Transactions/TransactionDetailsMapper.h"

#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"

#include <utility>

namespace hvk {

namespace {

using DetailItemType = TransactionDetailItem::TransactionDetailItemType;

// The type defaults to a plain label. The instant payment row is the one that passes another type,
// and it needs no value.
TransactionDetailItem detailRow(std::string label, std::optional<std::string> value,
                                DetailItemType type = DetailItemType::label) {
    TransactionDetailItem item;
    item.label = std::move(label);
    item.value = std::move(value);
    item.transactionDetailItemType = type;
    return item;
}

/// "CREDIT" or "DEBIT" as booked, not localized.
std::optional<std::string> bookingTypeText(const Transaction& transaction) {
    const auto& booking = transaction.transactionBooking;
    if (!booking || !booking->type)
        return std::nullopt;
    return std::string(json::rawValue(*booking->type));
}

// The sign comes from signedAmount: a credit keeps the amount as it is, and anything else,
// including a transaction without a booking type, is negated. An amount of 50 thus shows as 50 for
// a credit and as -50 for a debit. Only a credit without an amount gives no text; in the other
// cases a missing amount becomes zero.
std::optional<std::string> signedAmountText(const Transaction& transaction) {
    const auto amount = transaction.signedAmount();
    return amount ? std::optional(amount->description()) : std::nullopt;
}

std::optional<std::string> detailDateText(const std::optional<Date>& date) {
    // Wrapping the text in std::optional gives both branches of the conditional a common type; a
    // bare string and std::nullopt have none.
    return date ? std::optional(dayMonthYearText(*date)) : std::nullopt;
}

std::optional<Date> bookingDateOf(const Transaction& transaction) {
    return transaction.transactionBooking ? transaction.transactionBooking->bookingDate : std::nullopt;
}

std::optional<Date> valueDateOf(const Transaction& transaction) {
    return transaction.transactionBooking ? transaction.transactionBooking->valueDate : std::nullopt;
}

/// The non-empty lines joined by line feeds; an absent list stays absent.
std::optional<std::string> detailLinesText(const std::optional<std::vector<std::string>>& lines) {
    if (!lines)
        return std::nullopt;
    std::string text;
    for (const auto& line : *lines) {
        if (line.empty())
            continue;
        // Tests the text so far, not the position in the list, so skipped lines never leave a
        // stray separator: "", "A", "", "B" gives "A" and "B" with one line feed between them. A
        // list of nothing but empty lines gives an empty text, which the view drops like an absent
        // one.
        if (!text.empty())
            text += '\n';
        text += line;
    }
    return text;
}

} // namespace

// The area "other" changes two things: a description row follows the type, and the sender's
// address is labelled as the debtor. A missing payment or a missing area counts as not "other".
std::vector<TransactionDetailItem> TransactionDetailsMapper::bookingDetails(const Transaction& transaction) const {
    const auto& payment = transaction.transactionPayment;
    const bool areaOther = payment && payment->transactionArea == TransactionArea::other;
    std::vector<TransactionDetailItem> rows;
    rows.push_back(detailRow(L10n::generic_type(), bookingTypeText(transaction)));
    if (areaOther)
        rows.push_back(detailRow(L10n::accounts_transaction_detail_description_label(), transaction.description));
    rows.push_back(detailRow(L10n::generic_amount(), signedAmountText(transaction)));
    rows.push_back(detailRow(L10n::accounts_transaction_detail_booking_date_label(),
                             detailDateText(bookingDateOf(transaction))));
    rows.push_back(detailRow(L10n::accounts_transaction_detail_value_date_label(),
                             detailDateText(valueDateOf(transaction))));
    rows.push_back(detailRow(areaOther ? L10n::accounts_transaction_detail_debtor_label()
                                       : L10n::accounts_transaction_detail_sender_address_label(),
                             detailLinesText(transaction.senderAddress)));
    rows.push_back(detailRow(L10n::accounts_transaction_detail_ultimate_debtor_label(),
                             detailLinesText(transaction.ultimateDebtor)));
    rows.push_back(detailRow(L10n::accounts_transaction_detail_notification_label(),
                             detailLinesText(transaction.notification)));
    return rows;
}

// Unlike bookingDetails, this shows the description whatever the area and has no sender or
// ultimate debtor rows.
std::vector<TransactionDetailItem>
TransactionDetailsMapper::creditBookingDetails(const Transaction& transaction) const {
    std::vector<TransactionDetailItem> rows;
    rows.push_back(detailRow(L10n::generic_type(), bookingTypeText(transaction)));
    rows.push_back(detailRow(L10n::accounts_transaction_detail_description_label(), transaction.description));
    rows.push_back(detailRow(L10n::generic_amount(), signedAmountText(transaction)));
    rows.push_back(detailRow(L10n::accounts_transaction_detail_booking_date_label(),
                             detailDateText(bookingDateOf(transaction))));
    rows.push_back(detailRow(L10n::accounts_transaction_detail_value_date_label(),
                             detailDateText(valueDateOf(transaction))));
    rows.push_back(detailRow(L10n::accounts_transaction_detail_notification_label(),
                             detailLinesText(transaction.notification)));
    return rows;
}

// Type and amount come from the transaction, since the sign depends on its booking; the execution
// date and the rows after it come from the payment.
std::vector<TransactionDetailItem> TransactionDetailsMapper::paymentDetails(const Payment& payment,
                                                                            const Transaction& transaction) const {
    std::vector<TransactionDetailItem> rows;
    rows.push_back(detailRow(L10n::generic_type(), bookingTypeText(transaction)));
    rows.push_back(detailRow(L10n::generic_amount(), signedAmountText(transaction)));
    rows.push_back(detailRow(L10n::accounts_transaction_detail_execution_date_label(),
                             detailDateText(payment.executionDate)));
    // The flag must be present and true; an unset one compares unequal to true and adds no row.
    if (payment.domesticPayment && payment.domesticPayment->isInstantPayment == true)
        rows.push_back(
            detailRow(L10n::payment_wizard_instant_payment(), std::nullopt, DetailItemType::instantPaymentToggle));
    // The returned vector is a temporary that lives until the loop ends, so its rows can be moved
    // out instead of copied.
    for (auto& row : paymentBaseDetails(payment))
        rows.push_back(std::move(row));
    return rows;
}

// Gives no rows at all when the payment has no base part, so paymentDetails then ends with its own
// rows.
std::vector<TransactionDetailItem> TransactionDetailsMapper::paymentBaseDetails(const Payment& payment) const {
    const auto base = payment.paymentBase();
    if (!base)
        return {};
    // Refers into base, which therefore has to stay in scope while the rows are built. Without a
    // debit account the three debit rows are still added, but without values.
    const auto& debit = base->debitAccount;
    std::vector<TransactionDetailItem> rows;
    rows.push_back(detailRow(L10n::accounts_transaction_detail_individual_reference_label(), base->individualReference));
    rows.push_back(
        detailRow(L10n::accounts_transaction_detail_beneficiary_address_label(), base->beneficiaryFullAddress));
    rows.push_back(
        detailRow(L10n::accounts_transaction_detail_beneficiary_account_label(), base->beneficiaryAccountNumber));
    rows.push_back(detailRow(L10n::accounts_transaction_detail_debit_account_owner_label(),
                             debit ? debit->accountOwner : std::nullopt));
    rows.push_back(detailRow(L10n::accounts_transaction_detail_debit_account_description_label(),
                             debit ? debit->accountDescription : std::nullopt));
    rows.push_back(detailRow(L10n::accounts_transaction_detail_debit_account_label(),
                             debit ? std::optional(debit->accountNumber) : std::nullopt));
    return rows;
}

} // namespace hvk
