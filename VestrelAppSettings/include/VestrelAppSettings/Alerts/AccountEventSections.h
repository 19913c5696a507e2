#pragma once
// The alert sections of one account's alert screen. `EventSection` edits one amount alert (a
// switch and, while on, its threshold); it sends the alert when the amount field ends editing
// and, when it disappears, sends whatever is still unsaved. `CustodyEventSection` holds the buy
// and sell order switches, each sent as it is turned. Both take their save queue from the
// environment.
#include "VestrelAppSettings/Alerts/AccountEventsViewModel.h"
#include "VestrelAppSettings/Models/AccountNotificationSettings.h"
#include "ui/View.h"

#include <optional>
#include <string>

namespace hvk {

struct EventSection {
    /// The alert as the back-end listed it.
    AccountNotificationSetting notificationSetting;
    std::string id;
    std::string defaultCurrency = "CHF";

    AnyView body(ViewContext& cx) const;
};

struct CustodyEventSection {
    std::string id;
    std::optional<bool> buyOrders;
    std::optional<bool> sellOrders;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
