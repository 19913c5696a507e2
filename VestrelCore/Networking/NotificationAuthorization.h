#pragma once
// The authorisation status of the current notification centre.
#include "notifications/UNNotificationTypes.h"

#include <functional>

namespace hvk {

/// Calls `then` with the status, on the notification centre's queue.
void requestNotificationAuthorizationStatus(std::function<void(UNAuthorizationStatus)> then);

} // namespace hvk
