#pragma once
// `HomeViewModel`: what the home screen derives from the clock and the shared `AppCore`: the
// greeting, whether the finance-manager insights are shown, and the removal of a closed
// maintenance notice. It keeps no state of its own.
#include "VestrelCore/Extensions/DateExtensions.h"
#include "foundation/Calendar.h"
#include "foundation/Date.h"
#include "reactive/Published.h"

#include <cstddef>
#include <optional>
#include <string>

namespace hvk {

class HomeViewModel : public ObservableObject {
public:
    /// The greeting for the current local time.
    std::string welcomeMessage() const;
    /// The greeting for `date` in `calendar`: morning 0-8, before noon 9-11, afternoon 12-17,
    /// evening 18-23, the default text for any other hour.
    static std::string welcomeMessage(Date date, const Calendar& calendar);
    static std::string welcomeMessage(std::optional<DayPeriod> period);

    /// Some module handles "//insights" and the contract has the advanced overview ("AFO").
    bool isInsightsAvailable() const;

    /// Removes the notice at `position` from the shared `AppCore`; a position past the end (a
    /// notice that went in the meantime) changes nothing.
    void dismissMaintenanceResponse(std::size_t position) const;
};

} // namespace hvk
