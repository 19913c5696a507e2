#include "VestrelAuthenticationCore/WelcomeBack/ActivationAppPinViewModel.h"

#include "VestrelAuthenticationCore/Interfaces/AuthenticationProtocol.h"
#include "VestrelAuthenticationCore/Pin/PinHandler.h"
#include "di/Container.h"
#include "reactive/Sources.h"

namespace hvk {

ActivationAppPinViewModel::ActivationAppPinViewModel(std::optional<std::string> accessToken,
                                                     std::function<void(std::optional<Error>)> onFinish)
    : authClient(Container::shared().resolve<AuthenticationProtocol>())
    , onFinish(std::move(onFinish))
    , accessToken(std::move(accessToken)) {}

void ActivationAppPinViewModel::checkExistingPin() {
    std::weak_ptr<ActivationAppPinViewModel> weak = weak_from_this();
    authClient->checkForExistingAppPin()
        .sink(
            [weak](const Completion<Error>& completion) {
                if (auto self = weak.lock(); self && completion.isFailure())
                    self->viewState = AppPinViewState{AppPinViewState::error{completion.error()}};
            },
            [weak](const bool& exists) {
                if (auto self = weak.lock())
                    self->viewState = exists ? AppPinViewState{AppPinViewState::existingAppPin{}}
                                             : AppPinViewState{AppPinViewState::setAppPin{}};
            })
        .store(subscriptions);
}

void ActivationAppPinViewModel::sendSelectedOption(AppPinSelectionOption option) {
    viewState = AppPinViewState{AppPinViewState::loading{}};
    std::weak_ptr<ActivationAppPinViewModel> weak = weak_from_this();
    authClient->sendSelectedOptionForSettingAppPin(option)
        .sink(
            [weak, option](const Completion<Error>& completion) {
                auto self = weak.lock();
                if (!self)
                    return;
                if (completion.isFailure())
                    self->onFinish(completion.error());
                else if (option == AppPinSelectionOption::skipSettingUpAppPin)
                    self->onFinish(std::nullopt);
                else
                    self->viewState = AppPinViewState{AppPinViewState::setAppPin{}};
            },
            [](const Void&) {})
        .store(subscriptions);
}

std::shared_ptr<const PinHandler> ActivationAppPinViewModel::pinHandler(std::optional<std::string> token) {
    std::weak_ptr<ActivationAppPinViewModel> weak = weak_from_this();
    return std::make_shared<PinHandlerClient>([weak, token](const std::string& newPin) -> AnyPublisher<bool, Never> {
        auto self = weak.lock();
        if (!self)
            return Just(false);
        return self->activatePin(token, newPin);
    });
}

AnyPublisher<bool, Never> ActivationAppPinViewModel::activatePin(const std::optional<std::string>& token,
                                                                 const std::string& newPin) {
    std::weak_ptr<ActivationAppPinViewModel> weak = weak_from_this();
    return authClient->activateAppPin(token, newPin)
        .map([weak](const bool& accepted) {
            if (auto self = weak.lock(); self && accepted)
                self->onFinish(std::nullopt);
            return accepted;
        })
        .catch_([weak](const Error& error) {
            // The PIN was not registered: the set-up screen leaves and is not told it was
            // accepted; the flow decides what follows the error.
            if (auto self = weak.lock()) {
                self->viewState = AppPinViewState{AppPinViewState::loading{}};
                self->onFinish(error);
            }
            return Just(false);
        });
}

} // namespace hvk
