/*
 * Runs the two steps behind the Cronto activation: a web authentication that yields a code, then
 * the submission of that code. The first model turns the outcome into a view state, and the
 * success state carries the code with which the second model is created. Callbacks hold the models
 * weakly, so a result that arrives after a screen is gone is dropped. Both models must be owned by
 * a shared pointer, which the make functions provide.
 */
#include "VestrelOneApp/CrontoSign/CrontoSignActivationViewModel.h"

#include "OneAppServices.h"
#include "VestrelCore/App/AppCore.h"
#include "di/Container.h"
#include "reactive/Reactive.h"

namespace hvk {

namespace {
using CrontoCase = CrontoSignActivationViewModel::ViewState::Case;
} // namespace

std::shared_ptr<CrontoSignActivationViewModel> CrontoSignActivationViewModel::make() {
    auto& container = Container::shared();
    // The null appCore is filled in by the constructor with a function returning the shared
    // instance.
    return make({container.resolve<MigrationWebAuthSessionProtocol>(), container.resolve<OneAppAuthenticationProtocol>(),
                 nullptr});
}

std::shared_ptr<CrontoSignActivationViewModel> CrontoSignActivationViewModel::make(Dependencies dependencies) {
    return std::make_shared<CrontoSignActivationViewModel>(std::move(dependencies));
}

// AppCore is held as a function, so the shared instance is not touched until quitAfterError needs
// it, and a caller can supply another one.
CrontoSignActivationViewModel::CrontoSignActivationViewModel(Dependencies dependencies)
    : migrationWebAuthSession(std::move(dependencies.migrationWebAuthSession))
    , authClient(std::move(dependencies.authClient))
    , appCore_(dependencies.appCore ? std::move(dependencies.appCore)
                                    : std::function<AppCore&()>([]() -> AppCore& { return AppCore::shared(); })) {}

void CrontoSignActivationViewModel::startWebAuthentication() {
    std::weak_ptr<CrontoSignActivationViewModel> weak = weak_from_this();
    migrationWebAuthSession->authenticate()
        .sink(
            [weak](const Completion<WebMigrationError>& completion) {
                // A successful completion changes nothing here, since the code has already arrived
                // through the value callback.
                auto self = weak.lock();
                if (!self || !completion.isFailure())
                    return;
                switch (completion.error().value) {
                // Cancelling is not treated as an error: the state returns to its default instead
                // of an error page.
                case WebMigrationError::Case::sessionCanceled:
                    self->viewState = ViewState{};
                    break;
                case WebMigrationError::Case::unsupportedAuthenticationMethod:
                    self->viewState = ViewState{CrontoCase::unsupportedAuthenticationMethod, {}};
                    break;
                // Any other failure, including a case added later, ends on the general error page.
                default:
                    self->viewState = ViewState{CrontoCase::generalError, {}};
                    break;
                }
            },
            [weak](const std::string& code) {
                if (auto self = weak.lock())
                    self->viewState = ViewState::success(code);
            })
        .store(cancellables_);
}

void CrontoSignActivationViewModel::quitAfterError() {
    std::weak_ptr<CrontoSignActivationViewModel> weak = weak_from_this();
    // The remaining steps wait for the clearing to call back, so the screen does not change before
    // that.
    authClient->clearUserActivationData([weak] {
        auto self = weak.lock();
        if (!self)
            return;
        self->appCore_().logoutState = LogoutState::forcedLogout{};
        self->authClient->setMultiContractState(std::nullopt);
        // Set last, because it opens the next screen; by then the logout state and the
        // multi-contract state are already updated.
        self->quitActivation = true;
    });
}

std::shared_ptr<CrontoSignActivationSuccessViewModel> CrontoSignActivationSuccessViewModel::make(std::string code) {
    return make(std::move(code), {Container::shared().resolve<OneAppAuthenticationProtocol>(), oneapp::resolveMainQueue()});
}

std::shared_ptr<CrontoSignActivationSuccessViewModel>
CrontoSignActivationSuccessViewModel::make(std::string code, Dependencies dependencies) {
    return std::make_shared<CrontoSignActivationSuccessViewModel>(std::move(code), std::move(dependencies));
}

// A null queue is replaced by the main queue. In the last initializer the inner name is the
// parameter and the outer one the member.
CrontoSignActivationSuccessViewModel::CrontoSignActivationSuccessViewModel(std::string code, Dependencies dependencies)
    : authClient(std::move(dependencies.authClient))
    , mainQueue(dependencies.mainQueue ? std::move(dependencies.mainQueue) : oneapp::resolveMainQueue())
    , code(std::move(code)) {}

// Submits the code and may run repeatedly: the code is kept as a member and passed by each call,
// so a retry sends the same one.
void CrontoSignActivationSuccessViewModel::activate() {
    isLoading = true;
    std::weak_ptr<CrontoSignActivationSuccessViewModel> weak = weak_from_this();
    // Results are moved to mainQueue before the sink, because the callbacks change values the view
    // reads.
    authClient->submitActivationCode(code, ActivationCodeType::crontoSign)
        .receiveOn(mainQueue)
        .sink(
            [weak](const Completion<OneAppAuthError>& completion) {
                auto self = weak.lock();
                if (!self)
                    return;
                if (completion.isFailure()) {
                    const auto& failure = completion.error();
                    // Only this failure can be resumed, so only it gets a retry action. It
                    // captures the model weakly, since a strong pointer stored in the model's own
                    // member would keep it alive forever.
                    if (failure.is<OneAppAuthError::temporaryWithResume>()) {
                        std::weak_ptr<CrontoSignActivationSuccessViewModel> again = self;
                        self->retryAction = [again] {
                            if (auto model = again.lock())
                                model->activate();
                        };
                    } else {
                        // Removes an action left by an earlier attempt: after a resumable failure
                        // followed by a permanent one, no retry must remain.
                        self->retryAction = nullptr;
                    }
                    self->error = failure;
                    self->activationSuccess = false;
                }
                self->isLoading = false;
            },
            [weak](const Void&) {
                if (auto self = weak.lock()) {
                    self->activationSuccess = true;
                    self->isLoading = false;
                }
            })
        .store(cancellables_);
}

} // namespace hvk
