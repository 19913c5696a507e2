#include "VestrelOneApp/Pin/FuturaeAppPinEntryViewModel.h"

#include "OneAppServices.h"
#include "di/Container.h"

namespace hvk {

namespace {

AppPinEntryRetryError retryErrorOfCount(std::int64_t count) {
    if (count <= 1)
        return AppPinEntryRetryError::threeAttemptsLeft;
    if (count == 2)
        return AppPinEntryRetryError::twoAttemptsLeft;
    if (count == 3)
        return AppPinEntryRetryError::oneAttemptLeft;
    return AppPinEntryRetryError::locked;
}

constexpr std::int64_t lockedTryCount = 4;

bool isWrongPin(const Error& error) {
    const auto* auth = error.as<AuthenticationError>();
    return auth && auth->is<AuthenticationError::wrongPin>();
}

} // namespace

std::shared_ptr<FuturaeAppPinEntryViewModel> FuturaeAppPinEntryViewModel::make(FuturaeAppPinEntryActions actions) {
    auto& container = Container::shared();
    auto defaults = container.optional<UserDefaultsClient>();
    return make(std::move(actions), {defaults ? *defaults : UserDefaultsClient::live(),
                                     container.resolve<FuturaeProtocol>(), oneapp::resolveMainQueue()});
}

std::shared_ptr<FuturaeAppPinEntryViewModel> FuturaeAppPinEntryViewModel::make(FuturaeAppPinEntryActions actions,
                                                                               Dependencies dependencies) {
    return std::make_shared<FuturaeAppPinEntryViewModel>(std::move(actions), std::move(dependencies));
}

FuturaeAppPinEntryViewModel::FuturaeAppPinEntryViewModel(FuturaeAppPinEntryActions actions, Dependencies dependencies)
    : userDefaultsClient(std::move(dependencies.userDefaultsClient))
    , client(std::move(dependencies.client))
    , finishedEnteringPin(std::move(actions.pinAccepted))
    , biometricsButtonTapped(std::move(actions.biometricsAction))
    , unlockFailed(std::move(actions.unlockFailed))
    , isBiometricsAvailable(actions.isBiometricsAvailable)
    , mainQueue_(dependencies.mainQueue ? std::move(dependencies.mainQueue) : oneapp::resolveMainQueue()) {}

void FuturaeAppPinEntryViewModel::submitPin(const std::string& enteredPin) {
    // One check at a time: keys tapped meanwhile must not start a second SDK unlock.
    if (checking_)
        return;
    std::weak_ptr<FuturaeAppPinEntryViewModel> weak = weak_from_this();
    checking_ = true;
    check_ = client->unlockSDK(enteredPin)
                     .receiveOn(mainQueue_)
                     .sink(
                         [weak](const Completion<Error>& completion) {
                             auto self = weak.lock();
                             if (!self || completion.isFinished())
                                 return;
                             self->checking_ = false;
                             if (isWrongPin(completion.error()))
                                 return self->wrongPinEntered();
                             // The hard lock or an error the PIN cannot mend: the attempt ends,
                             // and the helper shows the hard-lock page or the screen's error.
                             if (self->unlockFailed)
                                 self->unlockFailed(completion.error());
                         },
                         [weak](const Void&) {
                             auto self = weak.lock();
                             if (!self)
                                 return;
                             self->checking_ = false;
                             if (self->finishedEnteringPin)
                                 self->finishedEnteringPin();
                         });
}

void FuturaeAppPinEntryViewModel::wrongPinEntered() {
    // The SDK's own count of attempts left is not shown: the app keeps its own.
    const auto count = userDefaultsClient.appPinTryCount() + 1;
    userDefaultsClient.appPinTryCountSet(count);
    error = retryErrorOfCount(count);
}

void FuturaeAppPinEntryViewModel::errorAlertDismissed() {
    pin = std::nullopt;
    error = std::nullopt;
    if (userDefaultsClient.appPinTryCount() >= lockedTryCount) {
        isBackButtonEnabled = false;
        shouldShowPinForgottenView = true;
    }
}

void FuturaeAppPinEntryViewModel::showPinForgotten() {
    shouldShowPinForgottenView = true;
}

void FuturaeAppPinEntryViewModel::hidePinForgotten() {
    shouldShowPinForgottenView = false;
}

} // namespace hvk
