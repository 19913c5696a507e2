/*
 * Builds the record of closures in two forms: one over a UserDefaults handle, one with constant
 * answers. In the live form each closure holds its own copy of the handle, and the closures share
 * state only through the keys they read and write in the store behind it. The getters that return
 * an optional check the type of the stored value first and treat a mismatch like a missing key.
 */
#include "VestrelCore/Storage/UserDefaultsClient.h"

namespace hvk {

namespace {
// The values persist under these names, so a changed name loses what is already stored: with a new
// first-run key, an existing installation would look like a new one.
constexpr const char* firstRunKey = "firstRunDefaultsKey";
constexpr const char* appPinTryCountKey = "appPinTryCount";
constexpr const char* letterOrderDateKey = "letterOrderDate";
constexpr const char* termsConditionsVersionKey = "termsConditionsVersion";
constexpr const char* appReactivationKey = "appReactivationDeviceChange";
} // namespace

// The authentication marker tests only whether a try count is present. That is why the reset
// writes 0 and does not remove the key: after a set to 2 and a reset, the count is 0 and the
// marker is still true.
UserDefaultsClient UserDefaultsClient::live(UserDefaults d) {
    return UserDefaultsClient{
        .hasAppBeenStartedBefore =
            [d]() mutable {
                // The read has to come before the write, or even the first call would return true.
                // Asking uses up the answer, so a caller that needs it twice must keep it.
                const bool startedBefore = d.boolean(firstRunKey);
                d.set(PropertyValue(true), firstRunKey);
                return startedBefore;
            },
        .hasUserAuthenticatedBefore = [d] { return d.object(appPinTryCountKey).has_value(); },
        .appPinTryCountSet =
            [d](std::int64_t count) mutable { d.set(PropertyValue(count), appPinTryCountKey); },
        .appPinTryCountReset = [d]() mutable { d.set(PropertyValue(std::int64_t(0)), appPinTryCountKey); },
        .appPinTryCount = [d] { return d.integer(appPinTryCountKey); },
        .setLetterOrderDate = [d](Date date) mutable { d.set(PropertyValue(date), letterOrderDateKey); },
        .getLetterOrderDate = [d]() -> std::optional<Date> {
            auto stored = d.object(letterOrderDateKey);
            if (stored && stored->get<Date>())
                return *stored->get<Date>();
            return std::nullopt;
        },
        .deleteLetterOrderDate = [d]() mutable { d.removeObject(letterOrderDateKey); },
        .setTermsConditionsVersion =
            [d](std::int64_t version) mutable { d.set(PropertyValue(version), termsConditionsVersionKey); },
        .getTermsConditionsVersion = [d]() -> std::optional<std::int64_t> {
            auto stored = d.object(termsConditionsVersionKey);
            // A stored 0 comes back as 0, distinct from none for a version that was never set.
            if (stored && stored->get<std::int64_t>())
                return *stored->get<std::int64_t>();
            return std::nullopt;
        },
        .setAppReactivationAfterDeviceChange =
            [d](bool value) mutable { d.set(PropertyValue(value), appReactivationKey); },
        .getAppReactivationAfterDeviceChange = [d]() -> std::optional<bool> {
            auto stored = d.object(appReactivationKey);
            // A stored false is an answer of its own; none means that nothing was recorded.
            if (stored && stored->get<bool>())
                return *stored->get<bool>();
            return std::nullopt;
        },
    };
}

const UserDefaultsClient& UserDefaultsClient::live() {
    static const UserDefaultsClient client = live(UserDefaults::standard());
    return client;
}

// The setters discard their argument, so no getter reflects an earlier set. The letter date is the
// current time of each call, so two reads can differ.
UserDefaultsClient UserDefaultsClient::mock() {
    return UserDefaultsClient{
        .hasAppBeenStartedBefore = [] { return true; },
        .hasUserAuthenticatedBefore = [] { return true; },
        .appPinTryCountSet = [](std::int64_t) {},
        .appPinTryCountReset = [] {},
        .appPinTryCount = [] { return std::int64_t(0); },
        .setLetterOrderDate = [](Date) {},
        .getLetterOrderDate = []() -> std::optional<Date> { return Date::now(); },
        .deleteLetterOrderDate = [] {},
        .setTermsConditionsVersion = [](std::int64_t) {},
        .getTermsConditionsVersion = []() -> std::optional<std::int64_t> { return 0; },
        .setAppReactivationAfterDeviceChange = [](bool) {},
        .getAppReactivationAfterDeviceChange = []() -> std::optional<bool> { return true; },
    };
}

} // namespace hvk
