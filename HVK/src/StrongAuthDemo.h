#pragma once
// What the demonstration's sessions and offline codes show on the device. The rows are written in
// the app's language when the session is made, as a bank writes them in the customer's language.
#include "VestrelCore/Models/CurrencyText.h"
#include "foundation/Decimal.h"
#include "foundation/Locale.h"
#include "strongauth/StrongAuthTypes.h"

#include <string>

namespace hvk {

namespace strong_auth_demo {

inline bool inGerman() { return Locale::current().languageCode() == "de"; }

inline std::string francs(int value) { return currencyText(Decimal(value), "CHF", 2); }

} // namespace strong_auth_demo

inline StrongAuthExtraInfo demoPaymentRows() {
    const bool german = strong_auth_demo::inGerman();
    return {{german ? "Betrag" : "Amount", strong_auth_demo::francs(250)},
            {german ? "Empf\u00E4nger" : "Recipient", "Demo AG, Bahnhofstrasse 1, 8001 Z\u00FCrich"}};
}

/// What the web site tells about the login that waits: the confirmation screen shows these rows.
inline StrongAuthExtraInfo demoLoginRows() {
    const bool german = strong_auth_demo::inGerman();
    return {{"Browser", german ? "Chromium unter Linux" : "Chromium on Linux"},
            {german ? "Standort" : "Location", german ? "Z\u00FCrich, Schweiz" : "Z\u00FCrich, Switzerland"}};
}

inline StrongAuthExtraInfo demoOfflineRows() {
    const bool german = strong_auth_demo::inGerman();
    return {{german ? "Betrag" : "Amount", strong_auth_demo::francs(80)},
            {german ? "Empf\u00E4nger" : "Recipient", "Offline Demo GmbH"}};
}

} // namespace hvk
