#pragma once
// Switching biometric unlock of the SDK on or off from the settings. Either change needs the SDK
// PIN first: the switch opens the PIN page, the PIN unlocks the SDK, and then biometric unlock is
// activated (after the device's biometric check) or deactivated. Only a move of the switch by the
// user opens the PIN page; re-reading the SDK's state when the page appears never does. Every
// state change happens on the main queue.
#include "VestrelAuthenticationCore/Interfaces/OneAppAuthenticationProtocol.h"
#include "VestrelOneApp/Futurae/FuturaeProtocol.h"
#include "dispatch/Scheduler.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <memory>
#include <optional>
#include <string>

namespace hvk {

class SecureLocalStoreProtocol;
class LAContext;
class SimulatedDevice;

class BiometrySettingsChangeViewModel : public ObservableObject,
                                        public std::enable_shared_from_this<BiometrySettingsChangeViewModel> {
public:
    enum class EnrollBiometricsViewState { overview, appPinEntry, hardLock };

    struct Dependencies {
        std::shared_ptr<FuturaeProtocol> futuraeClient;
        std::shared_ptr<SecureLocalStoreProtocol> secureLocalStore;
        SchedulerPtr mainQueue;
        /// The device whose biometric check a new local-authentication context asks.
        std::shared_ptr<SimulatedDevice> device;
    };

    /// With the container's `FuturaeProtocol`, `SecureLocalStoreProtocol`, "mainQueue" scheduler
    /// (else the app's) and `SimulatedDevice`.
    static std::shared_ptr<BiometrySettingsChangeViewModel> make();
    static std::shared_ptr<BiometrySettingsChangeViewModel> make(Dependencies dependencies);

    /// Use `make`: the subscriptions hold the view model weakly.
    explicit BiometrySettingsChangeViewModel(Dependencies dependencies);

    const std::shared_ptr<FuturaeProtocol> futuraeClient;
    const std::shared_ptr<SecureLocalStoreProtocol> secureLocalStore;
    const SchedulerPtr mainQueue;

    Published<bool> isEnabled{this, false};
    Published<bool> loading{this, false};
    /// Setting a PIN starts the unlock.
    Published<std::optional<std::string>> pin{this, std::nullopt};
    Published<EnrollBiometricsViewState> viewState{this, EnrollBiometricsViewState::overview};
    Published<bool> showWrongPinError{this, false};
    Published<std::optional<OneAppAuthError>> error{this, std::nullopt};
    Published<std::string> alertMessage{this, std::string()};
    CancellableSet cancellables;

    void unlockSDKWithPin(const std::string& sdkPin);
    void disableBiometricUnlock();
    void enableBiometricUnlock();

    /// The user moved the switch: it shows what was asked for, and the PIN page opens.
    void switchMoved(bool enabled);
    /// The overview came on screen: the switch shows the SDK's state again.
    void overviewAppeared();
    void wrongPinAlertDismissed();
    void backToOverview();

private:
    void start();
    bool biometricsActive() const;
    void activateAfterCheck();

    std::shared_ptr<SimulatedDevice> device_;
    std::shared_ptr<LAContext> biometricContext_;
};

} // namespace hvk
