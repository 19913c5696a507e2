/*
 * Runs the logic behind the PIN entry screen: it starts authentication runs, counts wrong PINs and
 * decides what is shown next. An entered PIN passes through a pipeline into nextView, and the
 * screen hands the outcome back through handleWrongPin or handleBlocked. With the soft lock the
 * tries are counted here in the user defaults; without it the caller supplies the attempts left.
 * The main queue orders delayed alerts and navigation. Objects must be owned by a shared pointer,
 * as make provides, because several methods take a shared or weak pointer to themselves.
 */
#include "VestrelAuthenticationCore/Pin/AppPinEntryViewModel.h"

#include "PinServices.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationProtocol.h"
#include "VestrelAuthenticationCore/Interfaces/BiometricsFetcher.h"
#include "VestrelAuthenticationCore/Login/AuthenticationView.h"
#include "VestrelAuthenticationCore/Login/LoginView.h"
#include "VestrelAuthenticationCore/Pin/PinForgottenViewModel.h"
#include "di/Container.h"

#include <chrono>
#include <utility>

namespace hvk {

namespace {

using namespace std::chrono_literals;

constexpr auto attemptsAlertDelay = 1s;
constexpr auto wrongPinAlertDelay = 600ms;
constexpr auto lockedAfterAlertDelay = 300ms;
constexpr std::int64_t blockedTryCount = 3;

// Turns the number of wrong PINs so far into the alert to show. Count 0 means no alert, 1 leaves
// two attempts, 2 leaves one, and 3 or more is locked, so a count beyond the limit stays locked.
std::optional<AppPinEntryRetryError> retryErrorOfCount(std::int64_t count) {
    if (count == 1)
        return AppPinEntryRetryError::twoAttemptsLeft;
    if (count == 2)
        return AppPinEntryRetryError::oneAttemptLeft;
    if (count >= 3)
        return AppPinEntryRetryError::locked;
    return std::nullopt;
}

} // namespace

AppPinEntryViewModel::AppPinEntryViewModel(bool biometricsChanged)
    : mainQueue(pin::resolveMainQueue())
    , authClient(Container::shared().resolve<AuthenticationProtocol>())
    , userDefaultsClient(pin::resolveUserDefaultsClient())
    , biometricsFetcher(Container::shared().resolve<BiometricsFetcherProtocol>())
    , biometricsChanged(biometricsChanged) {
    // Set before the first draw, so the button does not start enabled on a device without usable
    // biometrics.
    disableBiometricsButton = biometricsUnavailable();
    bind();
}

// The pipelines refer to this object; they end with it.
AppPinEntryViewModel::~AppPinEntryViewModel() {
    biometricsApiCallSubscription.cancel();
    subscriptions.clear();
}

std::shared_ptr<AppPinEntryViewModel> AppPinEntryViewModel::make(bool biometricsChanged) {
    return std::make_shared<AppPinEntryViewModel>(biometricsChanged);
}

// A value from the check is a reason why biometrics cannot be used; an empty result means they
// can.
bool AppPinEntryViewModel::biometricsUnavailable() const {
    return biometricsFetcher->checkBiometricsAvailability().has_value();
}

bool AppPinEntryViewModel::isSoftLockFunctionalityAvailable() const {
    return authClient->isSoftLockFunctionalityAvailable();
}

void AppPinEntryViewModel::bind() {
    pin.publisher()
        .filter([](const std::optional<std::string>& entered) { return entered.has_value(); })
        .receiveOn(mainQueue)
        .sink([this](const std::optional<std::string>& entered) {
            // Clearing the PIN empties the dots and lets the same PIN count as a new entry next
            // time. The nullopt this publishes is stopped by the filter above, so the pipeline
            // does not start itself again.
            pin = std::nullopt;
            auto run = AuthenticationViewModel::make(AuthenticationMethod::appPin{*entered},
                                                                 std::optional<bool>(biometricsChanged));
            nextView = NextView{NextView::authentication{std::move(run)}};
        })
        .store(subscriptions);

    // Not the start value: its "no alert" one second later erased an alert that a wrong PIN, told
    // within that second, had shown 0.6 s after it without the soft lock.
    showWrongPinMessage.publisher()
        .removeDuplicates()
        .dropFirst()
        .map([this](bool shown) -> std::int64_t {
            // Counts on the change to true, and only with the soft lock. The 0 in the other cases
            // maps to nullopt, which takes down an alert one second later.
            if (!shown || !isSoftLockFunctionalityAvailable())
                return 0;
            // The new count is saved before the alert appears, so leaving the screen during the
            // delay does not win back a try. With 1 stored, this saves 2 and the alert says one
            // attempt is left.
            const auto count = userDefaultsClient.appPinTryCount() + 1;
            userDefaultsClient.appPinTryCountSet(count);
            return count;
        })
        .map(retryErrorOfCount)
        .delay(attemptsAlertDelay, mainQueue)
        .sink([this](const std::optional<AppPinEntryRetryError>& attempts) { error = attempts; })
        .store(subscriptions);
}

// Asks for a biometric factor and pushes an authentication run with it. The subscription is stored
// in this object, so its closures hold a weak pointer; a shared one would form a cycle while the
// request is open.
void AppPinEntryViewModel::authenticateWithBiometrics() {
    std::weak_ptr<AppPinEntryViewModel> weak = weak_from_this();
    // Ends an earlier request first, so that a late answer to it cannot push a second screen.
    biometricsApiCallSubscription.cancel();
    biometricsApiCallSubscription =
        biometricsFetcher->getBiometricAuthenticationFactor()
            .map([](const BiometricAuthenticationFactor& factor) {
                auto run = AuthenticationViewModel::make(AuthenticationMethod::biometrics{factor},
                                                                     std::optional<bool>(false));
                return NextView{NextView::authentication{std::move(run)}};
            })
            .receiveOn(mainQueue)
            .sink(
                [weak](const auto& completion) {
                    // Failures of every kind leave the screen as it is.
                    if (!completion.isFinished())
                        return;
                    // The request itself can change whether biometrics are usable, so the button
                    // is updated after it.
                    if (auto self = weak.lock())
                        self->disableBiometricsButton = self->biometricsUnavailable();
                },
                [weak](const NextView& next) {
                    if (auto self = weak.lock())
                        self->nextView = next;
                });
}

// The first argument says whether biometrics can be offered there, hence the negated button state.
void AppPinEntryViewModel::showPinForgotten() {
    nextView = NextView{NextView::pinForgotten{
        std::make_shared<PinForgottenViewModel>(!disableBiometricsButton.value(), biometricsChanged)}};
}

void AppPinEntryViewModel::showContactMenu() {
    isMenuPresented = true;
}

// Chooses the screen for a locked PIN: a fresh login in its loading state with the soft lock, the
// hard lock screen without it.
AppPinEntryViewModel::NextView AppPinEntryViewModel::lockedNextView() const {
    if (isSoftLockFunctionalityAvailable()) {
        auto login = std::make_shared<LoginViewModel>();
        login->loginState = LoginViewModel::LoginState::loading{};
        return NextView{NextView::softLock{std::move(login)}};
    }
    return NextView{NextView::hardLock{}};
}

void AppPinEntryViewModel::alertDismissed(AppPinEntryRetryError dismissed) {
    // Back to false, so that the next wrong PIN is a change and passes removeDuplicates.
    showWrongPinMessage = false;
    // The step keeps the model until it has run.
    auto self = shared_from_this();
    // Navigation waits 300 ms to give the alert time to close. Other errors leave the user on this
    // screen.
    mainQueue->schedule(lockedAfterAlertDelay, [self, dismissed] {
        if (dismissed == AppPinEntryRetryError::locked)
            self->nextView = self->lockedNextView();
    });
}

void AppPinEntryViewModel::handleWrongPin(std::optional<AppPinEntryRetryError> attempts) {
    // With the soft lock the supplied number is ignored and the pipeline in bind counts instead.
    // Without attempts and without the soft lock, the pipeline yields 0 and no alert appears.
    if (!attempts || isSoftLockFunctionalityAvailable()) {
        showWrongPinMessage = true;
        return;
    }
    if (*attempts == AppPinEntryRetryError::locked) {
        handleBlocked();
        return;
    }
    auto self = shared_from_this();
    // Sets the alert directly after 600 ms, past the counting pipeline.
    mainQueue->schedule(wrongPinAlertDelay, [self, attempts] { self->error = attempts; });
}

void AppPinEntryViewModel::handleBlocked() {
    // Stores the full count of 3, so that one more wrong PIN with the soft lock gives 4 and still
    // maps to locked.
    userDefaultsClient.appPinTryCountSet(blockedTryCount);
    showWrongPinMessage = false;
    nextView = lockedNextView();
}

// Takes navigation changes from the view. An empty value means a pushed screen was closed, and
// biometrics may have changed meanwhile.
void AppPinEntryViewModel::setNextView(std::optional<NextView> next) {
    if (!next)
        disableBiometricsButton = biometricsUnavailable();
    nextView = std::move(next);
}

} // namespace hvk
