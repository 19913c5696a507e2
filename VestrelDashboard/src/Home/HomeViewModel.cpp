/*
 * Supplies the home screen with its greeting, the insights check and the removal of maintenance
 * notices. It keeps no copy of the notices: they are read from and written back to AppCore.
 */
#include "VestrelDashboard/Home/HomeViewModel.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/L10n/L10n.h"

#include <utility>
#include <vector>

namespace hvk {

std::string HomeViewModel::welcomeMessage(std::optional<DayPeriod> period) {
    // A time that falls in no day period gets the default greeting.
    if (!period)
        return L10n::dashboard_welcome_message_default();
    switch (*period) {
    case DayPeriod::morning:
        return L10n::dashboard_welcome_message_morning();
    case DayPeriod::beforenoon:
        return L10n::dashboard_welcome_message_beforenoon();
    case DayPeriod::afternoon:
        return L10n::dashboard_welcome_message_afternoon();
    case DayPeriod::evening:
        return L10n::dashboard_welcome_message_evening();
    }
    return L10n::dashboard_welcome_message_default();
}

std::string HomeViewModel::welcomeMessage(Date date, const Calendar& calendar) {
    return welcomeMessage(dayPeriod(date, calendar));
}

std::string HomeViewModel::welcomeMessage() const {
    return welcomeMessage(dayPeriod(Date::now()));
}

// Both must hold: some module handles the insights route, and the contract has the advanced
// overview.
bool HomeViewModel::isInsightsAvailable() const {
    auto& core = AppCore::shared();
    return AppCore::canHandle(DataURL::Contovista::insights()) &&
           core.financialOverviewType.value() == ContractResponse::FinancialOverviewType::advanced;
}

// Removes from a copy and assigns the whole list back. Position 1 of A, B, C leaves A, C; position
// 3 is out of range and changes nothing, which covers a tap that arrives after the list became
// shorter.
void HomeViewModel::dismissMaintenanceResponse(std::size_t position) const {
    auto& core = AppCore::shared();
    auto responses = core.maintenanceResponses.value();
    if (position >= responses.size())
        return;
    responses.erase(responses.begin() + static_cast<std::ptrdiff_t>(position));
    core.maintenanceResponses = std::move(responses);
}

} // namespace hvk
