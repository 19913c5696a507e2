#pragma once
// The five start-up checks of the app, in the order they are listed.
#include "VestrelCore/Networking/UserNotificationsClient.h"
#include "VestrelStartup/StartupCheck.h"

namespace hvk {

class UserDefaults;

/// Passes when biometrics can be evaluated (or are locked out); else the insecure-device screen.
struct DeviceProtectionCheck final : StartupCheck {
    StartupCheckResults run(std::function<void()> onRestart, std::function<void()> onContinue) const override;
};

/// Asks once, on a device whose user has not decided yet, to allow notifications.
struct PushNotificationCheck final : StartupCheck {
    /// `defaults` holds the flag "notificationStartupCheckDone".
    PushNotificationCheck(UserNotificationsClient client, UserDefaults& defaults);
    StartupCheckResults run(std::function<void()> onRestart, std::function<void()> onContinue) const override;

private:
    UserNotificationsClient client_;
    UserDefaults* defaults_;
};

/// A mandatory update blocks; an optional one is offered once a calendar day.
struct AppUpdateCheck final : StartupCheck {
    /// `defaults` holds the text "optionalAppUpdateCheckShownDate".
    explicit AppUpdateCheck(UserDefaults& defaults);
    StartupCheckResults run(std::function<void()> onRestart, std::function<void()> onContinue) const override;

private:
    UserDefaults* defaults_;
};

/// Maintenance messages: block while the system is unavailable, else handed to `AppCore`.
struct MaintenanceCheck final : StartupCheck {
    StartupCheckResults run(std::function<void()> onRestart, std::function<void()> onContinue) const override;
};

struct TermsConditionCheck final : StartupCheck {
    StartupCheckResults run(std::function<void()> onRestart, std::function<void()> onContinue) const override;
};

} // namespace hvk
