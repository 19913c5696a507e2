#pragma once
// What the demonstration's sessions and offline codes show on the device.
#include "strongauth/StrongAuthTypes.h"

namespace hvk {

inline StrongAuthExtraInfo demoPaymentRows() {
    return {{"Amount", "CHF 250.00"}, {"Recipient", "Demo AG, Bahnhofstrasse 1, 8001 Z\u00FCrich"}};
}

inline StrongAuthExtraInfo demoOfflineRows() {
    return {{"Amount", "CHF 80.00"}, {"Recipient", "Offline Demo GmbH"}};
}

} // namespace hvk
