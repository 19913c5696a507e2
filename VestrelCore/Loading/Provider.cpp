/*
 * Carries out the parts of a load that do not depend on its input and output types, and ties them
 * to the session held by `AppCore`. `beginLoad` ends the previous load and raises the loading
 * flag; `run` then subscribes, passing values to `deliver` and the end to `finish`, which lowers
 * the flag. A failure that means an expired session changes the authentication state, and the
 * providers, which observe that state, answer with `cancelLoad` and `sessionEnded`.
 */
#include "VestrelCore/Loading/Provider.h"

#include "VestrelCore/App/AppCore.h"

namespace hvk::loading {

AnyPublisher<AuthState, Never> authenticationStates() {
    return AppCore::shared().authenticationState.publisher();
}

void endSessionIfExpired(const Error& error) {
    auto& core = AppCore::shared();
    if (!core.isSessionExpired(error))
        return;
    if (core.sessionValidationManager)
        core.sessionValidationManager->isSessionExpired = true;
    // Through the setter, so that AppCore ends the session as for any other change of the state.
    core.authenticationState = AuthState(AuthState::notAuthenticated{error});
}

Error timeoutError() { return Error(APIError::timeout()); }

ProviderCore::ProviderCore(Configuration configuration)
    : configuration_(std::move(configuration)) {
    // Keeps `hasError` in step with every assignment of `error`, so the flag is not set anywhere
    // else here.
    error.setDidSet([this](const std::optional<Error>&) { hasError = error->has_value(); });
}

ProviderCore::~ProviderCore() = default;

void ProviderCore::observeAuthenticationState(const SchedulerPtr& scheduler) {
    authenticationStates()
        .receiveOn(scheduler)
        .sink([this](const AuthState& state) {
            if (!state.isNotAuthenticated())
                return;
            // Stop the running load at once, so none of its late values outlives the session.
            cancelLoad();
            sessionEnded();
        })
        .store(cancellables_);
}

void ProviderCore::stop() {
    // The sinks hold a plain `this`, so both kinds of subscription have to end while the object is
    // still whole.
    processorSubscription_.cancel();
    cancellables_.clear();
}

void ProviderCore::cancelLoad() {
    if (!processorSubscription_)
        return;
    processorSubscription_.cancel();
    // A cancelled load never finishes; without this no later reload would start.
    if (isLoading.value())
        isLoading = false;
}

void ProviderCore::beginLoad() {
    processorSubscription_.cancel();
    isLoading = true;
}

void ProviderCore::run(AnyPublisher<ErasedOutput, Error> load) {
    const auto& scheduler = configuration_.scheduler;
    // The time-out stands before the retries, so each attempt gets its own: with 5 s and 2 retries
    // a silent load fails after 15 s.
    processorSubscription_ = load.timeout(configuration_.timeout, scheduler, &timeoutError)
                                 .retry(configuration_.retries)
                                 .receiveOn(scheduler)
                                 .sink([this](const Completion<Error>& completion) { finish(completion); },
                                       [this](const ErasedOutput& value) { deliver(value.get()); });
}

void ProviderCore::finish(const Completion<Error>& completion) {
    isLoading = false;
    if (completion.isFinished()) {
        error = std::nullopt;
        return;
    }
    auto failure = completion.error();
    // The output is not touched, so after a failure the last good value stays.
    error = std::optional<Error>(failure);
    endSessionIfExpired(failure);
}

RouteAnswer routeAnswer(const URL& route, const std::any& data) {
    auto response = AppCore::shared().response(route, data);
    if (!response)
        return {};
    auto* payload = response->as<ModularResponse::data>();
    return {true, payload ? payload->value : std::any()};
}

} // namespace hvk::loading
