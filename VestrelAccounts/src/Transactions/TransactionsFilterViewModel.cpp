/*
 * Holds the state of the transaction filters and derives from it the pills, the warning flag, the
 * button state and the ranges for a search request. Nearly everything hangs on the reactions bound
 * in the constructor: assigning a property validates the amounts and then adds, replaces or
 * removes the matching pill. Switching a range off clears its values, and clearing the last value
 * of a range through removeFilter switches it off. These two directions do not loop, because the
 * reactions of the values do not write the switches. amountRange and timeRange read the state
 * without changing it.
 */
#include "VestrelAccounts/Transactions/TransactionsFilterViewModel.h"

#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/Hasher.h"

#include <algorithm>
#include <utility>

namespace hvk {

namespace {

using PillType = TransactionFilterPill::PillType;

// Higher weight sorts first: from, until, minimum, maximum, direction.
int pillWeight(PillType type) {
    // The switch has no default, so a compiler can point out a new pill type without a weight. The
    // 0 after it covers a value outside the enumeration and sorts it last.
    switch (type) {
    case PillType::rangeFrom: return 5;
    case PillType::rangeTo: return 4;
    case PillType::amountMin: return 3;
    case PillType::amountMax: return 2;
    case PillType::transactionType: return 1;
    }
    return 0;
}

std::string dateText(const std::string& label, Date date) { return label + " " + shortDateText(date); }

// The amount is written as a plain whole number, without currency or grouping: 1500 gives the
// label followed by "1500".
std::string amountText(const std::string& label, std::int64_t amount) {
    return label + " " + std::to_string(amount);
}

} // namespace

TransactionsFilterViewModel::TransactionsFilterViewModel()
    : TransactionsFilterViewModel([] { return Date::now(); }) {}

// The clock is passed in, so the default window and the open end of timeRange can be worked out
// for a chosen moment instead of the current time.
TransactionsFilterViewModel::TransactionsFilterViewModel(Clock now)
    : now_(std::move(now)) {
    // The reactions capture `this` and are stored in the object's own properties, so the object
    // must stay at the same address for as long as they can run.
    bindReactions();
}

void TransactionsFilterViewModel::bindReactions() {
    isTimeRangeEnabled.setDidSet([this](const bool&) {
        validateAmountRange();
        if (isTimeRangeEnabled.get()) {
            // A missing start is enough to bring in the default window, which sets the end as
            // well. When a start exists, the dates stay and the calls below just restore their
            // pills; a pill that is already there is replaced, not doubled.
            if (!timeRangeStartDate.get())
                setDefaultTimeRange();
            // The default window may have been refused by the calendar; then there is no date.
            if (const auto& start = timeRangeStartDate.get())
                updateFilterPill(PillType::rangeFrom, dateText(L10n::generic_from(), *start));
            if (const auto& end = timeRangeEndDate.get())
                updateFilterPill(PillType::rangeTo, dateText(L10n::generic_until(), *end));
        } else {
            // Clearing the dates does not touch the switch, so this reaction does not start itself
            // again.
            clearTimeRange();
            removePills(PillType::rangeFrom);
            removePills(PillType::rangeTo);
        }
    });
    timeRangeStartDate.setDidSet([this](const std::optional<Date>&) {
        validateAmountRange();
        if (const auto& start = timeRangeStartDate.get())
            updateFilterPill(PillType::rangeFrom, dateText(L10n::generic_from(), *start));
        else
            removePills(PillType::rangeFrom);
    });
    timeRangeEndDate.setDidSet([this](const std::optional<Date>&) {
        validateAmountRange();
        if (const auto& end = timeRangeEndDate.get())
            updateFilterPill(PillType::rangeTo, dateText(L10n::generic_until(), *end));
        else
            removePills(PillType::rangeTo);
    });
    isAmountRangeEnabled.setDidSet([this](const bool&) {
        // On switching off, this call still sees the old bounds: with 500 and 100 it leaves the
        // show button disabled. Emptying the minimum further down runs the validation again
        // through that property's own reaction, and this second pass enables the button.
        validateAmountRange();
        if (isAmountRangeEnabled.get()) {
            if (const auto& minimum = amountRangeMinimum.get())
                updateFilterPill(PillType::amountMin, amountText(L10n::documents_filter_amount_min(), *minimum));
            if (const auto& maximum = amountRangeMaximum.get())
                updateFilterPill(PillType::amountMax, amountText(L10n::documents_filter_amount_max(), *maximum));
        } else {
            removePills(PillType::amountMin);
            removePills(PillType::amountMax);
            amountRangeMinimum = std::nullopt;
            amountRangeMaximum = std::nullopt;
            // An unreadable text leaves no amount behind, so its flag has to be lowered
            // separately; otherwise the show button would be disabled as soon as the window is
            // switched on again.
            amountRangeMinimumUnreadable = false;
            amountRangeMaximumUnreadable = false;
            shouldShowAmountRangeMismatchMessage = false;
        }
    });
    // The button state depends on these flags too, so a change in the readability of a text must
    // run the validation even when the stored amount stays the same.
    amountRangeMinimumUnreadable.setDidSet([this](const bool&) { validateAmountRange(); });
    amountRangeMaximumUnreadable.setDidSet([this](const bool&) { validateAmountRange(); });
    amountRangeMinimum.setDidSet([this](const std::optional<std::int64_t>&) {
        validateAmountRange();
        if (const auto& minimum = amountRangeMinimum.get())
            updateFilterPill(PillType::amountMin, amountText(L10n::documents_filter_amount_min(), *minimum));
        else
            removePills(PillType::amountMin);
    });
    amountRangeMaximum.setDidSet([this](const std::optional<std::int64_t>&) {
        validateAmountRange();
        if (const auto& maximum = amountRangeMaximum.get())
            updateFilterPill(PillType::amountMax, amountText(L10n::documents_filter_amount_max(), *maximum));
        else
            removePills(PillType::amountMax);
    });
    selectedTransactionType.setDidSet([this](const BookingTypeFilter&) {
        validateAmountRange();
        // `all` stands for no restriction, so it has no pill.
        if (selectedTransactionType.get() == BookingTypeFilter::all)
            removePills(PillType::transactionType);
        else
            updateFilterPill(PillType::transactionType, localizedTitle(selectedTransactionType.get()));
    });
}

std::optional<AccountTransactionsSearchRequest::AmountRange> TransactionsFilterViewModel::amountRange() const {
    if (!amountRangeMinimum.get() && !amountRangeMaximum.get())
        return std::nullopt;
    if (!isAmountRangeEnabled.get())
        return std::nullopt;
    // An inverted window matches nothing: it is never sent, however the search is started.
    if (amountRangeMinimum.get() && amountRangeMaximum.get() &&
        *amountRangeMaximum.get() < *amountRangeMinimum.get())
        return std::nullopt;
    // One bound is enough: a minimum of 100 alone goes out as greaterThan 100 with lessThan empty.
    // Equal bounds also get this far, since only a maximum below the minimum is turned away.
    return AccountTransactionsSearchRequest::AmountRange{
        .greaterThan = amountRangeMinimum.get(), .lessThan = amountRangeMaximum.get(), .equal = std::nullopt};
}

std::optional<AccountTransactionsSearchRequest::SearchTimeRange> TransactionsFilterViewModel::timeRange() const {
    // Either date or the switch alone is enough for a range. With the switch on and no dates, the
    // result has no start and ends with the current day.
    if (!timeRangeStartDate.get() && !timeRangeEndDate.get() && !isTimeRangeEnabled.get())
        return std::nullopt;
    AccountTransactionsSearchRequest::SearchTimeRange range;
    // Both ends are widened to whole days, so the time of day in a picked date does not cut off
    // bookings. From 3 March 14:30 to 5 March 09:00 covers 3 March from its start to 5 March at
    // its end.
    if (const auto& start = timeRangeStartDate.get())
        range.from = startOfDay(*start);
    range.to = endOfDay(timeRangeEndDate.get().value_or(now_()));
    return range;
}

void TransactionsFilterViewModel::resetFilters() {
    // The switches go first, and their reactions already clear the values and pills of their
    // ranges. The flags for unreadable amounts are not listed here because the amount switch's
    // reaction lowers them.
    isTimeRangeEnabled = false;
    timeRangeStartDate = std::nullopt;
    timeRangeEndDate = std::nullopt;
    isAmountRangeEnabled = false;
    amountRangeMinimum = std::nullopt;
    amountRangeMaximum = std::nullopt;
    selectedTransactionType = BookingTypeFilter::all;
    shouldShowAmountRangeMismatchMessage = false;
}

void TransactionsFilterViewModel::validateAmountRange() {
    const auto& minimum = amountRangeMinimum.get();
    const auto& maximum = amountRangeMaximum.get();
    // Both bounds must be present to count as inverted: 500 with 100 is, 100 with 100 is not. This
    // test ignores the switch, whereas unreadable text counts only while the switch is on. Both
    // results are stored, not computed on reading, so a property added to these conditions needs a
    // reaction that calls this method.
    const bool inverted = minimum && maximum && *maximum < *minimum;
    shouldShowAmountRangeMismatchMessage = inverted;
    // A text that reads as no amount is no filter either: the button is off until it is corrected.
    const bool unreadable = isAmountRangeEnabled.get() &&
                            (amountRangeMinimumUnreadable.get() || amountRangeMaximumUnreadable.get());
    disableShowTransactionsButton = inverted || unreadable;
}

void TransactionsFilterViewModel::removeFilter(PillType type) {
    // Removes one pill and the value behind it. If from and until are both set, removing from
    // leaves the switch on with an open start; removing until as well empties the range and
    // switches it off. The check for an empty range must follow the clearing, or it would still
    // see the old value.
    removePills(type);
    switch (type) {
    case PillType::rangeFrom:
        timeRangeStartDate = std::nullopt;
        disableTimeRangeIfEmpty();
        break;
    case PillType::rangeTo:
        timeRangeEndDate = std::nullopt;
        disableTimeRangeIfEmpty();
        break;
    case PillType::amountMin:
        amountRangeMinimum = std::nullopt;
        disableAmountRangeIfEmpty();
        break;
    case PillType::amountMax:
        amountRangeMaximum = std::nullopt;
        disableAmountRangeIfEmpty();
        break;
    case PillType::transactionType: selectedTransactionType = BookingTypeFilter::all; break;
    }
}

void TransactionsFilterViewModel::setDefaultTimeRange() {
    // Each assignment runs its reaction, which creates the pill. The end is set even if the
    // calendar yields no start.
    timeRangeStartDate = adding(now_(), CalendarComponent::day, -defaultDaysBackValue, sharedGregorianCalendar());
    timeRangeEndDate = now_();
}

void TransactionsFilterViewModel::updateFilterPill(PillType type, std::string name) {
    // The list is changed as a copy and assigned once, so observers do not see it half built.
    // Removing the old pill first keeps at most one per type. With until (4) and direction (1)
    // present, adding from (5) gives from, until, direction.
    auto pills = selectedFilters.get();
    std::erase_if(pills, [type](const TransactionFilterPill& pill) { return pill.id == type; });
    pills.push_back(TransactionFilterPill{.id = type, .name = std::move(name)});
    std::stable_sort(pills.begin(), pills.end(), [](const auto& a, const auto& b) {
        return pillWeight(a.id) > pillWeight(b.id);
    });
    selectedFilters = std::move(pills);
}

void TransactionsFilterViewModel::disableTimeRangeIfEmpty() {
    if (!timeRangeStartDate.get() && !timeRangeEndDate.get())
        isTimeRangeEnabled = false;
}

void TransactionsFilterViewModel::disableAmountRangeIfEmpty() {
    // Switching off also lowers the unreadable flags through the switch's reaction, so text left
    // in the other field no longer blocks the show button.
    if (!amountRangeMinimum.get() && !amountRangeMaximum.get())
        isAmountRangeEnabled = false;
}

void TransactionsFilterViewModel::clearTimeRange() {
    timeRangeStartDate = std::nullopt;
    timeRangeEndDate = std::nullopt;
}

void TransactionsFilterViewModel::removePills(PillType type) {
    auto pills = selectedFilters.get();
    // A type without a pill leaves the list as it was, so callers need not check first; the
    // remaining pills keep their order.
    std::erase_if(pills, [type](const TransactionFilterPill& pill) { return pill.id == type; });
    selectedFilters = std::move(pills);
}

} // namespace hvk

std::size_t std::hash<hvk::TransactionFilterPill>::operator()(const hvk::TransactionFilterPill& pill) const noexcept {
    // Type and text both enter the hash, so pills that compare equal must agree in both. A from
    // pill with a new date is hashed from different input, although the list above replaces pills
    // by type alone.
    return hvk::Hasher().combine(static_cast<int>(pill.id)).combine(pill.name).finalize();
}
