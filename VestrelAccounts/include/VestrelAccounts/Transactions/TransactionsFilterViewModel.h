#pragma once
// `TransactionsFilterViewModel`: the date window, amount window and booking direction that narrow
// an account's transaction search, the pills that show them, and the windows of the search request.
// Every assignment to a criterion runs its reaction, also when the value is unchanged.
#include "VestrelAccounts/Transactions/TransactionSearch.h"
#include "VestrelCore/Models/TimePeriod.h"
#include "foundation/Date.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct TransactionFilterPill {
    enum class PillType { rangeFrom, rangeTo, amountMin, amountMax, transactionType };

    PillType id = PillType::rangeFrom;
    std::string name;

    friend bool operator==(const TransactionFilterPill&, const TransactionFilterPill&) = default;
};

/// Declared by the filter but never set or read by it.
struct TransactionFilterParameters {
    TimePeriod group = TimePeriod::month;
    std::vector<std::string> transactionIds;

    friend bool operator==(const TransactionFilterParameters&, const TransactionFilterParameters&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("group", &TransactionFilterParameters::group),
                   json::key("transactionIds", &TransactionFilterParameters::transactionIds));
};

class TransactionsFilterViewModel : public ObservableObject {
public:
    using Clock = std::function<Date()>;

    TransactionsFilterViewModel();
    /// `now` gives the current time (tests pass a fixed one).
    explicit TransactionsFilterViewModel(Clock now);

    Published<bool> isTimeRangeEnabled{this, false};
    Published<std::optional<Date>> timeRangeStartDate{this, std::nullopt};
    Published<std::optional<Date>> timeRangeEndDate{this, std::nullopt};
    Published<bool> isAmountRangeEnabled{this, false};
    Published<std::optional<std::int64_t>> amountRangeMinimum{this, std::nullopt};
    Published<std::optional<std::int64_t>> amountRangeMaximum{this, std::nullopt};
    /// The lower or upper amount's text reads as no amount: the transactions are not shown.
    Published<bool> amountRangeMinimumUnreadable{this, false};
    Published<bool> amountRangeMaximumUnreadable{this, false};
    Published<BookingTypeFilter> selectedTransactionType{this, BookingTypeFilter::all};
    Published<std::vector<TransactionFilterPill>> selectedFilters{this, {}};
    Published<bool> shouldShowAmountRangeMismatchMessage{this, false};
    Published<bool> disableShowTransactionsButton{this, true};
    Published<std::optional<TransactionFilterParameters>> filterParameters{this, std::nullopt};
    /// Flipped each time the filter screen closes; the change is the signal, not the value.
    Published<bool> filterViewActive{this, false};

    /// Length of the default date window.
    int defaultDaysBackValue = 90;
    CancellableSet cancellables;

    /// Absent without bounds, with the switch off or with an inverted window; bounds passed as they are.
    std::optional<AccountTransactionsSearchRequest::AmountRange> amountRange() const;
    /// From the start of the first day to the end of the last day (or of today).
    std::optional<AccountTransactionsSearchRequest::SearchTimeRange> timeRange() const;

    void resetFilters();
    void validateAmountRange();
    void removeFilter(TransactionFilterPill::PillType type);
    void setDefaultTimeRange();
    void updateFilterPill(TransactionFilterPill::PillType type, std::string name);
    void disableTimeRangeIfEmpty();
    void disableAmountRangeIfEmpty();
    void clearTimeRange();

private:
    void bindReactions();
    void removePills(TransactionFilterPill::PillType type);

    Clock now_;
};

} // namespace hvk

template <> struct std::hash<hvk::TransactionFilterPill> {
    std::size_t operator()(const hvk::TransactionFilterPill& pill) const noexcept;
};
