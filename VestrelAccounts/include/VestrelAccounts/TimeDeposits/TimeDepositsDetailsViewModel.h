#pragma once
// `TimeDepositsDetailsViewModel`: one time deposit as its details screen shows it, with the
// elapsed share of its term, the term text and the counterparty text. It publishes nothing.
#include "VestrelAccounts/Models/TimeDeposit.h"
#include "foundation/Date.h"
#include "reactive/Published.h"

#include <optional>
#include <string>

namespace hvk {

class TimeDepositsDetailsViewModel : public ObservableObject {
public:
    explicit TimeDepositsDetailsViewModel(TimeDeposit timeDeposit)
        : timeDeposit(std::move(timeDeposit)) {}

    const TimeDeposit timeDeposit;

    /// The elapsed share of the term in percent (0...100) at `now`; none without an end date.
    std::optional<double> termProgress(Date now) const;
    std::optional<double> termProgress() const { return termProgress(Date::now()); }
    /// The start date, and " until <end>" when there is an end date.
    std::string termText() const;
    /// "<name> <country>", the country alone without a name, empty without a counterparty.
    std::string counterPartyText() const;
};

} // namespace hvk
