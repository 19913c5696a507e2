#include "VestrelAuthenticationCore/WelcomeBack/WelcomeBackViewModel.h"

#include "VestrelAuthenticationCore/Interfaces/BiometricsFetcher.h"
#include "VestrelAuthenticationCore/Login/AuthenticationView.h"
#include "VestrelAuthenticationCore/Login/LoginView.h"
#include "VestrelAuthenticationCore/Pin/AppPinEntryViewModel.h"
#include "VestrelAuthenticationCore/Pin/PinForgottenViewModel.h"
#include "VestrelAuthenticationCore/WelcomeBack/WelcomeBackServices.h"
#include "di/Container.h"

namespace hvk {

WelcomeBackViewModel::WelcomeBackViewModel(bool biometricsLocked, AppPinAvailability appPinAvailable)
    : mainQueue(welcomeBackMainQueue())
    , biometricsFetcher(Container::shared().resolve<BiometricsFetcherProtocol>())
    , navigationHelper(Container::shared().optional<NavigationHelper>())
    , showBiometricsLockedAlert(this, biometricsLocked)
    , biometricsLocked(this, biometricsLocked)
    , appPinAvailable(appPinAvailable) {}

std::shared_ptr<WelcomeBackViewModel> WelcomeBackViewModel::make(bool biometricsLocked,
                                                                 AppPinAvailability appPinAvailable) {
    auto model = std::make_shared<WelcomeBackViewModel>(biometricsLocked, appPinAvailable);
    model->observeNextView();
    return model;
}

void WelcomeBackViewModel::observeNextView() {
    std::weak_ptr<WelcomeBackViewModel> weak = weak_from_this();
    // Only an assignment of "none" over "none" asks again by itself; coming back from a pushed
    // screen starts the attempt through the screen's appearing.
    nextView.setDidSet([weak](const std::optional<NextView>& old) {
        auto self = weak.lock();
        if (self && !old && !self->nextView.value())
            self->tryFetchBiometrics();
    });
}

void WelcomeBackViewModel::tryFetchBiometrics() {
    if (tryFetchBiometricsSubscription)
        return;
    std::weak_ptr<WelcomeBackViewModel> weak = weak_from_this();
    const auto availability = appPinAvailable;
    tryFetchBiometricsSubscription =
        biometricsFetcher->getBiometricAuthenticationFactor()
            .receiveOn(mainQueue)
            .sink(
                [weak, availability](const Completion<BiometricsFetcherError>& completion) {
                    auto self = weak.lock();
                    if (!self)
                        return;
                    // The attempt is over; its subscription goes after this turn, not while it
                    // delivers.
                    if (self->tryFetchBiometricsSubscription) {
                        auto finished = std::make_shared<AnyCancellable>(std::move(*self->tryFetchBiometricsSubscription));
                        self->mainQueue->schedule([finished] {});
                    }
                    self->tryFetchBiometricsSubscription.reset();
                    if (completion.isFinished())
                        return;
                    switch (completion.error()) {
                    case BiometricsFetcherError::biometricsLocked:
                        self->biometricsLocked = true;
                        self->showBiometricsLockedAlert = true;
                        return;
                    case BiometricsFetcherError::biometricsChanged:
                        self->biometricsLocked = false;
                        self->nextView = NextView{NextView::pinForgotten{
                            std::make_shared<PinForgottenViewModel>(false, true)}};
                        return;
                    case BiometricsFetcherError::hardLocked:
                        self->nextView = NextView{NextView::hardLock{}};
                        return;
                    case BiometricsFetcherError::error:
                        if (self->navigationHelper && self->navigationHelper->onError)
                            self->navigationHelper->onError();
                        return;
                    case BiometricsFetcherError::biometricsCancelled:
                    case BiometricsFetcherError::readingFailed:
                        self->biometricsLocked = false;
                        if (availability == AppPinAvailability::softLocked) {
                            const bool usable = !self->biometricsFetcher->checkBiometricsAvailability();
                            self->nextView = NextView{NextView::pinForgotten{
                                std::make_shared<PinForgottenViewModel>(usable, false)}};
                        } else {
                            self->nextView = NextView{NextView::appPin{AppPinEntryViewModel::make(false)}};
                        }
                        return;
                    }
                },
                [weak](const BiometricAuthenticationFactor& factor) {
                    auto self = weak.lock();
                    if (!self)
                        return;
                    auto run = AuthenticationViewModel::make(AuthenticationMethod::biometrics{factor}, false);
                    self->nextView = NextView{NextView::authentication{std::move(run)}};
                });
}

void WelcomeBackViewModel::continueWithPin() {
    if (appPinAvailable == AppPinAvailability::softLocked)
        nextView = NextView{NextView::pinForgotten{std::make_shared<PinForgottenViewModel>(false, false)}};
    else
        nextView = NextView{NextView::appPin{AppPinEntryViewModel::make(false)}};
}

} // namespace hvk
