#pragma once
// Push payloads as the notification centre keeps them (values of any type) and as the SDK reads
// them (JSON). Values that JSON cannot hold are left out.
#include "json/JSONValue.h"
#include "notifications/UNNotificationTypes.h"

namespace hvk {

JSONValue pushPayloadJSON(const NotificationUserInfo& userInfo);
/// A JSON object as user info; anything else gives an empty payload.
NotificationUserInfo pushUserInfo(const JSONValue& payload);

} // namespace hvk
