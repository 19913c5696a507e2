/*
 * Supplies the titles of the booking type filter and the hashes that let search ranges and results
 * serve as keys in hashed containers. Each hash feeds its fields one after another into a Hasher,
 * with dates turned into seconds first. Values that compare equal must hash alike, so a field that
 * equality ignores must not be combined here.
 */
#include "VestrelAccounts/Transactions/TransactionSearch.h"

#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/Hasher.h"

namespace hvk {

const std::string& localizedTitle(BookingTypeFilter filter) {
    switch (filter) {
    case BookingTypeFilter::all:
        return L10n::transactions_filter_transaction_type_all();
    case BookingTypeFilter::credit:
        return L10n::transactions_filter_transaction_type_income();
    case BookingTypeFilter::debit:
        return L10n::transactions_filter_transaction_type_expenditure();
    }
    // Reached only by a value outside the enumerators, which gets the title for all.
    return L10n::transactions_filter_transaction_type_all();
}

namespace {
std::optional<TimeInterval> seconds(const std::optional<Date>& date) {
    // An absent date stays absent instead of becoming 0, which is the value of the reference date
    // itself.
    return date ? std::optional(date->timeIntervalSinceReferenceDate()) : std::nullopt;
}
} // namespace

} // namespace hvk

std::size_t std::hash<hvk::AccountTransactionsSearchRequest::AmountRange>::operator()(
    const hvk::AccountTransactionsSearchRequest::AmountRange& range) const noexcept {
    return hvk::Hasher().combine(range.greaterThan).combine(range.lessThan).combine(range.equal).finalize();
}

std::size_t std::hash<hvk::AccountTransactionsSearchRequest::SearchTimeRange>::operator()(
    const hvk::AccountTransactionsSearchRequest::SearchTimeRange& range) const noexcept {
    // An open end of the range is combined as an absent value, not skipped.
    return hvk::Hasher().combine(hvk::seconds(range.from)).combine(hvk::seconds(range.to)).finalize();
}

std::size_t std::hash<hvk::AccountTransactionsSearchResult>::operator()(
    const hvk::AccountTransactionsSearchResult& result) const noexcept {
    return hvk::Hasher()
        .combine(result.sanityValue)
        .combine(result.amount)
        .combine(result.area)
        .combine(hvk::seconds(result.bookingDate))
        .combine(result.bookingId)
        .combine(result.description)
        .combine(result.documentId)
        .combine(result.id)
        .combine(result.originId)
        .combine(result.paymentId)
        .combine(result.bookingType)
        .combine(hvk::seconds(result.valueDate))
        .finalize();
}
