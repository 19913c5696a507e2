/*
 * Computes a verification code for a QR code, first choosing between biometrics and the SDK PIN.
 * Each computation ends in one of a few ways: the code is shown, the PIN pad returns, the flow
 * ends in an error, or a hard lock is reported. Results are delivered on mainQueue, and the
 * subscriptions hold the model weakly, so a late result for a closed screen is dropped. Objects
 * must come from make(), which starts the observation and the unlock.
 */
#include "VestrelOneApp/OfflineSigning/OfflineSigningViewModel.h"

#include "Futurae/FuturaeErrorMapping.h"
#include "OneAppServices.h"
#include "di/Container.h"
#include "reactive/Reactive.h"
#include "strongauth/StrongAuthError.h"

namespace hvk {

namespace {

// A hard lock can arrive as any of three error types, depending on the layer that reports it. They
// are tested one by one, and anything else counts as no hard lock.
bool endsOfflineInHardLock(const Error& failure) {
    if (const auto* sdk = failure.as<StrongAuthError>())
        return futurae::isHardLock(*sdk);
    if (const auto* auth = failure.as<AuthenticationError>())
        return auth->is<AuthenticationError::hardLock>();
    if (const auto* oneApp = failure.as<OneAppAuthError>())
        return oneApp->is<OneAppAuthError::hardLock>();
    return false;
}

/// The QR code itself cannot give a code (not an offline code, run out, or for an account this
/// device does not hold): another PIN would not help.
bool isUnusableCode(const Error& failure) {
    const auto* sdk = failure.as<StrongAuthError>();
    if (!sdk)
        return false;
    switch (sdk->code()) {
    case StrongAuthErrorCode::invalidQRCode:
    case StrongAuthErrorCode::sessionExpired:
    case StrongAuthErrorCode::accountNotFound:
        return true;
    default:
        return false;
    }
}

// Empty when the failure is not an SDK error or does not tell the attempts left; the caller then
// treats it as a general failure and leaves the try count alone.
std::optional<AppPinEntryRetryError> wrongPinAttemptsOf(const Error& failure) {
    if (const auto* sdk = failure.as<StrongAuthError>())
        return futurae::attemptsLeftOf(*sdk);
    return std::nullopt;
}

} // namespace

std::shared_ptr<OfflineSigningViewModel> OfflineSigningViewModel::make(std::string qrCode) {
    auto& container = Container::shared();
    auto defaults = container.optional<UserDefaultsClient>();
    // A registered defaults client wins; otherwise the live one is used.
    return make(std::move(qrCode), {container.resolve<FuturaeProtocol>(), oneapp::resolveMainQueue(),
                                    defaults ? *defaults : UserDefaultsClient::live()});
}

std::shared_ptr<OfflineSigningViewModel> OfflineSigningViewModel::make(std::string qrCode,
                                                                       Dependencies dependencies) {
    // The two calls below need a finished object owned by a shared_ptr. Inside the constructor
    // weak_from_this() would still be empty, and the callbacks would never find the model.
    auto model = std::make_shared<OfflineSigningViewModel>(std::move(qrCode), std::move(dependencies));
    // Subscribes before the unlock begins, so the pad cannot appear without someone listening for
    // its PIN.
    model->observeEnteredPin();
    model->chooseUnlockMethod();
    return model;
}

OfflineSigningViewModel::OfflineSigningViewModel(std::string qrCode, Dependencies dependencies)
    : futuraeClient(std::move(dependencies.futuraeClient))
    , mainQueue(dependencies.mainQueue ? std::move(dependencies.mainQueue) : oneapp::resolveMainQueue())
    , qrCode(std::move(qrCode))
    , userDefaultsClient_(std::move(dependencies.userDefaultsClient)) {}

void OfflineSigningViewModel::chooseUnlockMethod() {
    switch (futuraeClient->checkActiveUnlockMethods()) {
    case FuturaeUnlockType::biometrics:
        // Set before the call, so that a quick answer from the computation is not overwritten by
        // the waiting state.
        viewState = ViewState::biometric;
        computeWithBiometrics();
        return;
    case FuturaeUnlockType::appPin:
        viewState = ViewState::appPin;
        return;
    case FuturaeUnlockType::none:
        viewState = ViewState::error;
        return;
    }
}

void OfflineSigningViewModel::observeEnteredPin() {
    std::weak_ptr<OfflineSigningViewModel> weak = weak_from_this();
    enteredPin.publisher()
        .receiveOn(mainQueue)
        .sink([weak](const std::optional<std::string>& pin) {
            auto self = weak.lock();
            // Clearing enteredPin publishes an empty value as well; it is skipped here, so a reset
            // never starts a computation.
            if (self && pin)
                self->computeWithPin(*pin);
        })
        .store(subscriptions_);
}

void OfflineSigningViewModel::computeWithBiometrics() {
    std::weak_ptr<OfflineSigningViewModel> weak = weak_from_this();
    futuraeClient->computeVerificationCodeBio(qrCode)
        .receiveOn(mainQueue)
        .sink(
            [weak](const Completion<Error>& completion) {
                auto self = weak.lock();
                // A normal finish needs no work, because the code has already come through the
                // value handler below.
                if (!self || completion.isFinished())
                    return;
                if (self->routeHardLock(completion.error()))
                    return;
                // Cancelled or not recognised: the SDK PIN is the other way.
                self->viewState = ViewState::appPin;
            },
            [weak](const std::string& code) {
                if (auto self = weak.lock())
                    self->show(code);
            })
        .store(subscriptions_);
}

void OfflineSigningViewModel::computeWithPin(const std::string& pin) {
    // Replaces the pad while the SDK works, which also keeps a second PIN from being typed in the
    // meantime.
    viewState = ViewState::loading;
    std::weak_ptr<OfflineSigningViewModel> weak = weak_from_this();
    futuraeClient->computeVerificationCodePin(qrCode, pin)
        .receiveOn(mainQueue)
        .sink(
            [weak](const Completion<Error>& completion) {
                auto self = weak.lock();
                if (!self || completion.isFinished())
                    return;
                const auto& failure = completion.error();
                // The order of the checks matters. A hard lock goes first, since it must not
                // appear as a wrong PIN; an unusable QR code comes next, since a retry cannot cure
                // it. What remains returns to the pad with an alert.
                if (self->routeHardLock(failure))
                    return;
                if (isUnusableCode(failure)) {
                    self->viewState = ViewState::error;
                    return;
                }
                self->wrongPinAttempts = wrongPinAttemptsOf(failure);
                // Counts a try only when the SDK reported the attempts left. With a stored count
                // of 2, such a failure makes it 3, while a failure without that report leaves it
                // at 2 and shows the general alert.
                if (self->wrongPinAttempts && self->userDefaultsClient_.appPinTryCountSet)
                    self->userDefaultsClient_.appPinTryCountSet(self->userDefaultsClient_.appPinTryCount() +
                                                                1);
                // Leaves the loading state first, so the pad is back beneath the alert. The
                // rejected PIN stays in enteredPin until the alert is dismissed.
                self->viewState = ViewState::appPin;
                self->showWrongPinError = true;
            },
            [weak](const std::string& code) {
                auto self = weak.lock();
                if (!self)
                    return;
                // The SDK took the PIN: its attempts start again, and so does the app's count.
                if (self->userDefaultsClient_.appPinTryCountReset)
                    self->userDefaultsClient_.appPinTryCountReset();
                self->show(code);
                // The PIN has done its work and is not kept; the observer ignores the empty value.
                self->enteredPin = std::nullopt;
            })
        .store(subscriptions_);
}

// The state changes last, so that the code screen finds the details and the code in place when it
// is drawn.
void OfflineSigningViewModel::show(const std::string& code) {
    signingInfo = futuraeClient->extraInfo(qrCode);
    verificationCode = code;
    viewState = ViewState::verificationCode;
}

// Returns true when it has dealt with the failure, and the caller must then stop. The different
// hard-lock errors become one OneAppAuthError, which the view shows as a page over the whole
// screen.
bool OfflineSigningViewModel::routeHardLock(const Error& failure) {
    if (!endsOfflineInHardLock(failure))
        return false;
    // Ends the waiting state, so no spinner keeps running beneath the hard-lock page.
    viewState = ViewState::appPin;
    error = OneAppAuthError(OneAppAuthError::hardLock{});
    return true;
}

// Empties the PIN as well as closing the alert, so the next entry starts from nothing.
void OfflineSigningViewModel::wrongPinAlertDismissed() {
    enteredPin = std::nullopt;
    showWrongPinError = false;
}

} // namespace hvk
