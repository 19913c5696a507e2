#include "VestrelOneApp/Migration/MigrationAppPinViewModel.h"

#include "OneAppServices.h"
#include "di/Container.h"
#include "reactive/Reactive.h"

#include <chrono>

namespace hvk {

std::shared_ptr<MigrationAppPinViewModel> MigrationAppPinViewModel::make() {
    return make({oneapp::resolveMainQueue(), Container::shared().resolve<OneAppAuthenticationProtocol>()});
}

std::shared_ptr<MigrationAppPinViewModel> MigrationAppPinViewModel::make(Dependencies dependencies) {
    auto model = std::make_shared<MigrationAppPinViewModel>(std::move(dependencies));
    model->subscribe();
    return model;
}

MigrationAppPinViewModel::MigrationAppPinViewModel(Dependencies dependencies)
    : mainQueue(dependencies.mainQueue ? std::move(dependencies.mainQueue) : oneapp::resolveMainQueue())
    , authClient(std::move(dependencies.authClient)) {}

void MigrationAppPinViewModel::subscribe() {
    std::weak_ptr<MigrationAppPinViewModel> weak = weak_from_this();
    pin.publisher()
        .receiveOn(mainQueue)
        .sink([weak](const std::optional<std::string>& entered) {
            auto self = weak.lock();
            if (self && entered)
                self->recover(*entered);
        })
        .store(cancellables_);
    viewState.publisher()
        .filter([](MigrationAppPinViewState state) { return state == MigrationAppPinViewState::success; })
        .delay(std::chrono::seconds(1), mainQueue)
        .sink([weak](MigrationAppPinViewState) {
            if (auto self = weak.lock())
                self->nextView = MigrationAppPinNextView::success;
        })
        .store(cancellables_);
}

void MigrationAppPinViewModel::recover(const std::string& enteredPin) {
    viewState = MigrationAppPinViewState::loading;
    std::weak_ptr<MigrationAppPinViewModel> weak = weak_from_this();
    authClient->executeAccountRecovery(enteredPin)
        .receiveOn(mainQueue)
        .sink(
            [weak, enteredPin](const Completion<OneAppAuthError>& completion) {
                auto self = weak.lock();
                if (self && completion.isFailure())
                    self->handle(completion.error(), enteredPin);
            },
            [weak](const Void&) {
                if (auto self = weak.lock()) {
                    self->pin = std::nullopt;
                    self->viewState = MigrationAppPinViewState::success;
                }
            })
        .store(cancellables_);
}

void MigrationAppPinViewModel::handle(const OneAppAuthError& failure, const std::string& enteredPin) {
    if (const auto* wrongPin = failure.as<OneAppAuthError::migrationWrongPin>()) {
        // Back to the entry, with the attempts-left alert when the client counted them.
        pin = std::nullopt;
        viewState = MigrationAppPinViewState::appPinEntry;
        appPinError = wrongPin->attempts;
        return;
    }
    if (failure.is<OneAppAuthError::temporaryWithResume>()) {
        std::weak_ptr<MigrationAppPinViewModel> weak = weak_from_this();
        retryAction = [weak, enteredPin] {
            if (auto self = weak.lock())
                self->recover(enteredPin);
        };
    }
    error = failure;
}

} // namespace hvk
