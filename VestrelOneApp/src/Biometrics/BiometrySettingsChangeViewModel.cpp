/*
 * Switches biometric unlock on or off after confirming the app PIN. switchMoved records the wish
 * in isEnabled and opens the PIN page; an entered PIN reaches unlockSDKWithPin through the
 * subscription set up in start. Once the SDK is unlocked, isEnabled decides between deactivating
 * at once and a biometric check followed by activation. After a successful change isEnabled is
 * read back from the SDK, so it holds a wish in between and a fact at the end. Callbacks hold the
 * model weakly and do nothing once it is gone.
 */
#include "VestrelOneApp/Biometrics/BiometrySettingsChangeViewModel.h"

#include "OneAppServices.h"
#include "VestrelAuthenticationCore/AuthenticationError.h"
#include "VestrelAuthenticationCore/Pin/AppPinEntryRetryErrorTexts.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Storage/SecureLocalStore.h"
#include "di/Container.h"
#include "localauth/LAContext.h"
#include "localauth/SimulatedDevice.h"

namespace hvk {

using ViewState = BiometrySettingsChangeViewModel::EnrollBiometricsViewState;

std::shared_ptr<BiometrySettingsChangeViewModel> BiometrySettingsChangeViewModel::make() {
    auto& container = Container::shared();
    auto device = container.optional<SimulatedDevice>();
    // The simulated device is optional in the container; a new default one stands in when none is
    // registered.
    return make({container.resolve<FuturaeProtocol>(), container.resolve<SecureLocalStoreProtocol>(),
                 oneapp::resolveMainQueue(), device ? device : std::make_shared<SimulatedDevice>()});
}

std::shared_ptr<BiometrySettingsChangeViewModel> BiometrySettingsChangeViewModel::make(Dependencies dependencies) {
    auto model = std::make_shared<BiometrySettingsChangeViewModel>(std::move(dependencies));
    // Separate from construction because start calls weak_from_this, which works only once the
    // shared_ptr exists.
    model->start();
    return model;
}

BiometrySettingsChangeViewModel::BiometrySettingsChangeViewModel(Dependencies dependencies)
    : futuraeClient(std::move(dependencies.futuraeClient))
    , secureLocalStore(std::move(dependencies.secureLocalStore))
    , mainQueue(std::move(dependencies.mainQueue))
    , device_(std::move(dependencies.device)) {}

void BiometrySettingsChangeViewModel::start() {
    isEnabled = biometricsActive();
    std::weak_ptr<BiometrySettingsChangeViewModel> weak = weak_from_this();
    // Every PIN that is set starts an unlock. Clearing the PIN also passes through here and is
    // ignored, which lets the methods below reset it freely.
    pin.publisher()
        .sink([weak](const std::optional<std::string>& entered) {
            if (!entered)
                return;
            if (auto self = weak.lock())
                self->unlockSDKWithPin(*entered);
        })
        .store(cancellables);
}

bool BiometrySettingsChangeViewModel::biometricsActive() const {
    // Any other active method, such as a PIN alone, counts as switched off.
    return futuraeClient->checkActiveUnlockMethods() == FuturaeUnlockType::biometrics;
}

// Unlocks the SDK with the entered PIN and then carries out the change. The value handler deals
// with success and the completion handler with failure, so a finished completion has nothing left
// to do.
void BiometrySettingsChangeViewModel::unlockSDKWithPin(const std::string& sdkPin) {
    loading = true;
    std::weak_ptr<BiometrySettingsChangeViewModel> weak = weak_from_this();
    futuraeClient->unlockSDK(sdkPin)
        .receiveOn(mainQueue)
        .sink(
            [weak](const Completion<Error>& completion) {
                auto self = weak.lock();
                if (!self || completion.isFinished())
                    return;
                const Error& failure = completion.error();
                // A wrong PIN keeps the PIN page and raises the alert, a hard lock changes to the
                // lock page, and any other authentication error becomes a technical one on the
                // current page. Errors of other types lead quietly back to the overview.
                if (const auto* authentication = failure.as<AuthenticationError>()) {
                    if (const auto* wrong = authentication->as<AuthenticationError::wrongPin>()) {
                        self->viewState = ViewState::appPinEntry;
                        // The text is set before the flag that opens the alert. When the number of
                        // attempts is not known, the alert has an empty message.
                        self->alertMessage = wrong->attempts ? message(*wrong->attempts) : std::string();
                        self->showWrongPinError = true;
                    } else if (authentication->is<AuthenticationError::hardLock>()) {
                        self->viewState = ViewState::hardLock;
                    } else {
                        self->error = OneAppAuthError(OneAppAuthError::technical{});
                    }
                } else {
                    self->viewState = ViewState::overview;
                }
                // Shared by all failure branches, so the overlay cannot stay up over the alert,
                // the lock page or the error page.
                self->loading = false;
            },
            [weak](const Void&) {
                auto self = weak.lock();
                if (!self)
                    return;
                self->pin = std::nullopt;
                self->viewState = ViewState::overview;
                self->loading = false;
                // The switch has been moved already: it holds what the user asked for.
                if (self->isEnabled.value())
                    self->enableBiometricUnlock();
                else
                    self->disableBiometricUnlock();
            })
        .store(cancellables);
}

// Needs an unlocked SDK but no biometric check. A failure also returns to the overview, without
// touching isEnabled.
void BiometrySettingsChangeViewModel::disableBiometricUnlock() {
    std::weak_ptr<BiometrySettingsChangeViewModel> weak = weak_from_this();
    futuraeClient->deactivateBiometrics()
        .receiveOn(mainQueue)
        .sink(
            [weak](const Completion<Error>&) {
                if (auto self = weak.lock())
                    self->viewState = ViewState::overview;
            },
            [weak](const Void&) {
                if (auto self = weak.lock()) {
                    self->isEnabled = self->biometricsActive();
                    self->viewState = ViewState::overview;
                }
            })
        .store(cancellables);
}

void BiometrySettingsChangeViewModel::enableBiometricUnlock() {
    std::weak_ptr<BiometrySettingsChangeViewModel> weak = weak_from_this();
    auto queue = mainQueue;
    // A new context per check, kept by the view model; the answer counts only while it exists.
    biometricContext_ = std::make_shared<LAContext>(device_);
    // The access control comes from the secure store, so the check follows the rules that store
    // sets for its items. The SDK is not asked to activate anything until this check has
    // succeeded.
    biometricContext_->evaluateAccessControl(
        secureLocalStore->accessControl(), LAAccessControlOperation::useItem,
        L10n::generic_biometric_fingerprint_prompt_body(),
        [weak, queue](bool success, std::optional<LAError> failure) {
            // The answer may come on another thread, so the model is locked and changed inside the
            // scheduled block. The queue is captured by itself, so the hop does not need the model
            // to be alive.
            queue->schedule([weak, success, failure] {
                auto self = weak.lock();
                if (!self)
                    return;
                if (failure || !success) {
                    // Cancelled or failed (or no answer at all): back to the overview, nothing activated.
                    self->viewState = ViewState::overview;
                    return;
                }
                self->activateAfterCheck();
            });
        });
}

// Second half of enabling, called only after a positive check. The state is read back and not
// assumed, so the switch shows what the SDK reports.
void BiometrySettingsChangeViewModel::activateAfterCheck() {
    std::weak_ptr<BiometrySettingsChangeViewModel> weak = weak_from_this();
    futuraeClient->activateBiometrics()
        .receiveOn(mainQueue)
        .sink(
            [weak](const Completion<Error>& completion) {
                auto self = weak.lock();
                if (self && completion.isFailure())
                    self->viewState = ViewState::overview;
            },
            [weak](const Void&) {
                if (auto self = weak.lock()) {
                    self->isEnabled = self->biometricsActive();
                    self->viewState = ViewState::overview;
                }
            })
        .store(cancellables);
}

void BiometrySettingsChangeViewModel::switchMoved(bool enabled) {
    // A write of the current value is no move and must not open the PIN page. With isEnabled
    // false, a write of true stores true and asks for the PIN, while a write of false ends here.
    if (enabled == isEnabled.value())
        return;
    isEnabled = enabled;
    viewState = ViewState::appPinEntry;
}

void BiometrySettingsChangeViewModel::overviewAppeared() {
    // Discards a wish that was never carried out. If the switch was moved to on and the PIN page
    // left, isEnabled is still true until this line reads false from the SDK.
    isEnabled = biometricsActive();
    viewState = ViewState::overview;
}

void BiometrySettingsChangeViewModel::wrongPinAlertDismissed() {
    // Empties the entry so that the user can type again; the subscription ignores the empty value,
    // so no new unlock starts.
    pin = std::nullopt;
    showWrongPinError = false;
}

void BiometrySettingsChangeViewModel::backToOverview() {
    // Leaves isEnabled as the user moved it; overviewAppeared corrects it when the overview is
    // shown.
    viewState = ViewState::overview;
}

} // namespace hvk
