#pragma once
// What the demonstration's sessions and offline codes show on the device.
#include "strongauth/StrongAuthTypes.h"

namespace hvk {

inline StrongAuthExtraInfo demoPaymentRows() {
    return {{"Amount", "CHF 250.00"}, {"Recipient", "Demo AG, Bahnhofstrasse 1, 8001 Z\u00FCrich"}};
}

/// What the web site tells about the login that waits: the confirmation screen shows these rows.
inline StrongAuthExtraInfo demoLoginRows() {
    return {{"Browser", "Chromium on Linux"}, {"Location", "Z\u00FCrich, Switzerland"}};
}

inline StrongAuthExtraInfo demoOfflineRows() {
    return {{"Amount", "CHF 80.00"}, {"Recipient", "Offline Demo GmbH"}};
}

} // namespace hvk
