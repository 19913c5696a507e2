#pragma once
// Markers of the login and activation flows in the standard user defaults, as a record of closures.
#include "defaults/UserDefaults.h"
#include "foundation/Date.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace hvk {

struct UserDefaultsClient {
    /// False on the first call after installation, true afterwards.
    std::function<bool()> hasAppBeenStartedBefore;
    std::function<bool()> hasUserAuthenticatedBefore;
    std::function<void(std::int64_t)> appPinTryCountSet;
    std::function<void()> appPinTryCountReset;
    std::function<std::int64_t()> appPinTryCount;
    std::function<void(Date)> setLetterOrderDate;
    std::function<std::optional<Date>()> getLetterOrderDate;
    std::function<void()> deleteLetterOrderDate;
    std::function<void(std::int64_t)> setTermsConditionsVersion;
    std::function<std::optional<std::int64_t>()> getTermsConditionsVersion;
    std::function<void(bool)> setAppReactivationAfterDeviceChange;
    std::function<std::optional<bool>()> getAppReactivationAfterDeviceChange;

    /// Over the standard user defaults, made once.
    static const UserDefaultsClient& live();
    /// Over the given defaults (tests, other stores).
    static UserDefaultsClient live(UserDefaults defaults);
    /// Fixed answers, no storage.
    static UserDefaultsClient mock();
};

} // namespace hvk
