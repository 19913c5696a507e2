#pragma once
// The screens of the start-up checks: the insecure device, maintenance and the notification opt-in.
#include "VestrelCore/App/OpenSettingsClient.h"
#include "VestrelCore/Networking/UserNotificationsClient.h"
#include "defaults/UserDefaults.h"
#include "localauth/SimulatedDevice.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

/// "Touch ID", "Face ID" or empty, from a new context on `device`.
std::string biometryName(const std::shared_ptr<SimulatedDevice>& device);

class InsecureViewModel : public ObservableObject {
public:
    /// The device from the container.
    InsecureViewModel();
    explicit InsecureViewModel(std::shared_ptr<SimulatedDevice> device);

    Published<bool> showAlert{this, false};
    /// Raises the alert while biometrics cannot be evaluated (a lock-out counts as that here).
    virtual void checkBiometrics();

    const std::shared_ptr<SimulatedDevice>& device() const noexcept { return device_; }

private:
    std::shared_ptr<SimulatedDevice> device_;
};

struct InsecureView {
    std::shared_ptr<OpenSettingsClient> openSettings;
    std::shared_ptr<InsecureViewModel> viewModel;

    /// The settings client from the container.
    explicit InsecureView(std::shared_ptr<InsecureViewModel> model);
    AnyView body(ViewContext& cx) const;
};

class MaintenanceViewModel : public ObservableObject {
public:
    MaintenanceViewModel(bool systemAvailable, std::optional<std::string> maintenanceTitle,
                         std::optional<std::string> maintenanceText,
                         std::optional<std::string> maintenanceTitleAndText, std::function<void()> onContinue);

    const bool systemAvailable;
    const std::optional<std::string> maintenanceTitle;
    const std::optional<std::string> maintenanceText;
    const std::optional<std::string> maintenanceTitleAndText;
    const std::function<void()> onContinue;
    Published<bool> showContactSheet{this, false};

    void contactUs();
};

struct MaintenanceView {
    std::shared_ptr<MaintenanceViewModel> viewModel;
    AnyView body(ViewContext& cx) const;
};

class PushNotificationViewModel : public ObservableObject {
public:
    /// The clients from the container; the flag in `defaults`; `mainScheduler` none: the main queue.
    PushNotificationViewModel(std::function<void()> onRestart, UNAuthorizationStatus status,
                              UserDefaults defaults = UserDefaults::standard(), SchedulerPtr mainScheduler = nullptr);

    CancellableSet subscriptions;
    std::function<void()> onRestart;
    std::shared_ptr<OpenSettingsClient> settingsClient;
    std::shared_ptr<UserNotificationsClient> notificationsClient;
    Published<UNAuthorizationStatus> authorizationStatus;
    Published<std::string> primaryButtonText;

    bool startupCheckDone() const;
    void setStartupCheckDone(bool done);

    virtual void primaryButtonAction();
    virtual void laterButtonAction();

private:
    UserDefaults defaults_;
    SchedulerPtr mainScheduler_;
};

struct PushNotificationView {
    std::shared_ptr<PushNotificationViewModel> viewModel;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
