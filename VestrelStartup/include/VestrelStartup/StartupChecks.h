#pragma once
// The five start-up checks of the app, in the order they are listed.
#include "VestrelCore/Networking/UserNotificationsClient.h"
#include "VestrelStartup/StartupCheck.h"
#include "defaults/UserDefaults.h"
#include "foundation/Date.h"

#include <functional>

namespace hvk {

/// Passes when biometrics can be evaluated (or are locked out); else the insecure-device screen.
struct DeviceProtectionCheck final : StartupCheck {
    StartupCheckResults run(std::function<void()> onRestart, std::function<void()> onContinue) const override;
};

/// Asks once, on a device whose user has not decided yet, to allow notifications.
struct PushNotificationCheck final : StartupCheck {
    /// `defaults` holds the flag "notificationStartupCheckDone".
    PushNotificationCheck(UserNotificationsClient client, UserDefaults defaults = UserDefaults::standard());
    StartupCheckResults run(std::function<void()> onRestart, std::function<void()> onContinue) const override;

    UserNotificationsClient userNotificationsClient;
    bool startupCheckDone() const;

private:
    mutable UserDefaults defaults_; // a handle; writing changes the store, not the check
};

/// A mandatory update blocks; an optional one is offered once a calendar day.
struct AppUpdateCheck final : StartupCheck {
    /// `defaults` holds the text "optionalAppUpdateCheckShownDate"; `now` is the clock.
    explicit AppUpdateCheck(UserDefaults defaults = UserDefaults::standard(), std::function<Date()> now = &Date::now);
    StartupCheckResults run(std::function<void()> onRestart, std::function<void()> onContinue) const override;

    /// The day of the last skip as "yyyy-MM-dd"; empty when never skipped.
    std::string optionalAppUpdateCheckDisplayDate() const;
    /// Whether an optional update may be offered now.
    bool isOptionalHintDue() const;

private:
    mutable UserDefaults defaults_; // a handle; writing changes the store, not the check
    std::function<Date()> now_;
};

/// Maintenance messages: block while the system is unavailable, else handed to `AppCore`.
struct MaintenanceCheck final : StartupCheck {
    StartupCheckResults run(std::function<void()> onRestart, std::function<void()> onContinue) const override;
};

/// Always passes at once.
struct TermsConditionCheck final : StartupCheck {
    StartupCheckResults run(std::function<void()> onRestart, std::function<void()> onContinue) const override;
};

} // namespace hvk
