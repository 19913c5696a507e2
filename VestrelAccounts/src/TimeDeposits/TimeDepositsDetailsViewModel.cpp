/*
 * Derives the elapsed share of the term and the display texts from the stored deposit, without
 * changing it.
 */
#include "VestrelAccounts/TimeDeposits/TimeDepositsDetailsViewModel.h"

#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"

namespace hvk {

// Returns a percentage, or nothing without an end date: 45 days into a 90-day term gives 50, a
// time before the start gives 0.
std::optional<double> TimeDepositsDetailsViewModel::termProgress(Date now) const {
    const auto& end = timeDeposit.endDate;
    if (!end)
        return std::nullopt;
    const auto& start = timeDeposit.startDate;
    if (now > *end)
        return 100.0;
    if (now >= start) {
        // Guards the division below when start and end coincide.
        const auto term = end->timeIntervalSince(start);
        // A term that ends where it starts is over at that instant.
        if (term <= 0)
            return 100.0;
        return now.timeIntervalSince(start) / term * 100.0;
    }
    return 0.0;
}

// An open-ended deposit gives just its start date.
std::string TimeDepositsDetailsViewModel::termText() const {
    const auto start = dayMonthYearText(timeDeposit.startDate);
    if (!timeDeposit.endDate)
        return start;
    return start + " " +
           L10n::accounts_account_data_account_rate_until_label(dayMonthYearText(*timeDeposit.endDate));
}

// Without a name the country stands alone.
std::string TimeDepositsDetailsViewModel::counterPartyText() const {
    const auto& party = timeDeposit.counterParty;
    if (!party)
        return {};
    if (party->name)
        return *party->name + " " + party->country.value_or(std::string());
    return party->country.value_or(std::string());
}

} // namespace hvk
