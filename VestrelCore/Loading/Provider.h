#pragma once
// `Provider<Input, Output>`: the observable loader behind a piece of screen data. Every assignment
// of `input` runs one load through the processor (after delay and debounce); the provider
// publishes the latest output, a loading flag and the latest error. A silent load fails with
// `APIError::timeout()`; a failure that means an expired session ends the session, and the end of
// the session empties `input` and `output` of every provider.
//
//     auto accounts = std::make_shared<Provider<Void, AccountsResponse>>(
//         Provider<Void, AccountsResponse>::Configuration{}, [api](const Void&) { return api->getAccounts();
//         });
//     accounts->reload();
//
// Subscriptions refer to the provider without keeping it alive; it is used from its scheduler.
#include "VestrelCore/Configuration/DefaultTimeout.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Session/AuthState.h"
#include "dispatch/MainQueue.h"
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "foundation/URL.h"
#include "reactive/AnyCancellable.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Published.h"
#include "reactive/Sources.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace hvk {

/// The failure of a route-bound load whose route no registered module answers.
struct RouteNotServedError {
    std::string route;
    std::string description() const { return "No module serves the route " + route; }
    friend bool operator==(const RouteNotServedError&, const RouteNotServedError&) = default;
};

namespace loading {
/// The published authentication state of `AppCore::shared()`.
AnyPublisher<AuthState, Never> authenticationStates();
/// Ends the session when `error` says it expired (`AppCore::isSessionExpired`).
void endSessionIfExpired(const Error& error);
/// What `AppCore::shared().response(route, data)` answered: whether any module answered, and the
/// payload of a `data` answer (empty for the other answers).
struct RouteAnswer {
    bool answered = false;
    std::any data;
};
RouteAnswer routeAnswer(const URL& route, const std::any& data);

/// The publisher a module answers `route` with, when it is a publisher of `Output`. No answer
/// fails with `RouteNotServedError`; any other answer with `APIError::timeout()`.
template <class Output> AnyPublisher<Output, Error> routePublisher(const URL& route, const std::any& data) {
    auto answer = routeAnswer(route, data);
    if (!answer.answered)
        return Fail<Output>(Error(RouteNotServedError{route.absoluteString()}));
    if (auto* publisher = std::any_cast<AnyPublisher<Output, Error>>(&answer.data))
        return *publisher;
    return Fail<Output>(Error(APIError::timeout()));
}

/// A load's output, its type erased: the stages between the processor and the provider's output
/// (time-out, retries, the hop to the scheduler) are then made once for every provider.
using ErasedOutput = std::shared_ptr<const void>;

/// A provider without its input and output types: its configuration, the loading flag, the latest
/// error, the running load and the end of the session, made once for every provider type.
class ProviderCore : public ObservableObject {
public:
    struct Configuration {
        Scheduler::Duration delay{0};
        Scheduler::Duration debounce{0};
        /// Taken when the configuration is made; later changes of the default do not reach it.
        Scheduler::Duration timeout = defaultTimeout();
        std::int64_t retries = 0;
        SchedulerPtr scheduler = MainQueue::scheduler();
    };

    Published<bool> isLoading{this, false};
    Published<std::optional<Error>> error{this, std::nullopt};
    Published<bool> hasError{this, false};

    const Configuration& configuration() const noexcept { return configuration_; }

protected:
    explicit ProviderCore(Configuration configuration);
    ~ProviderCore() override;

    /// Empties the input and the output: the session ended.
    virtual void sessionEnded() = 0;
    /// Called by the provider once its own members are made: the end of a session may be told at once.
    void observeAuthenticationState(const SchedulerPtr& scheduler);
    /// Ends the running load, if any, and every subscription: before the provider's members go.
    void stop();
    void cancelLoad();
    /// Before a load starts: the running one ends and the loading flag is raised.
    void beginLoad();
    /// Runs `load`: its output goes to `deliver`, its end to the loading flag and the error.
    void run(AnyPublisher<ErasedOutput, Error> load);
    /// Takes the output of a load (a value of the provider's output type).
    virtual void deliver(const void* output) = 0;
    void finish(const Completion<Error>& completion);

    Configuration configuration_;
    AnyCancellable processorSubscription_;
    CancellableSet cancellables_;
};

/// The failure of a load that stayed silent for its time-out.
Error timeoutError();

/// The output of a load of `Output`, as `ProviderCore::run` takes it: one stage type per output type.
template <class Output> struct EraseOutput {
    ErasedOutput operator()(const Output& value) const {
        return std::make_shared<const Output>(value);
    }
};
} // namespace loading

template <class Input, class Output> class Provider : public loading::ProviderCore {
public:
    using Processor = std::function<AnyPublisher<Output, Error>(const Input&)>;

    Provider(Configuration configuration, Processor processor)
        : ProviderCore(std::move(configuration))
        , processor_(std::move(processor)) {
        startInputPipeline();
        observeAuthenticationState(configuration_.scheduler);
    }

    /// Bound to an internal route with the default configuration: the route's data is none for the
    /// empty input type, else the input.
    explicit Provider(const URL& route)
        : Provider(Configuration{}, [route](const Input& input) {
            if constexpr (std::is_same_v<Input, Void>)
                return loading::routePublisher<Output>(route, std::any());
            else
                return loading::routePublisher<Output>(route, std::any(input));
        }) {}

    ~Provider() override { stop(); }

    Published<std::optional<Output>> output{this, std::nullopt};
    /// Every assignment, also of an equal value, feeds the input pipeline; none cancels the load.
    Published<std::optional<Input>> input{this, std::nullopt};

    /// Unless a load runs (`force` restarts it): loads again with the empty value for the empty
    /// input type, else with the current input. Making the input none instead would cancel and
    /// start nothing, so that a retry after an error would never load again.
    Provider& reload(bool force = false) {
        if (force || !isLoading.value()) {
            if constexpr (std::is_same_v<Input, Void>)
                input = std::optional<Input>(Void{});
            else
                input = std::optional<Input>(input.value());
        }
        return *this;
    }

    /// Loads when there is neither an output nor an error yet.
    Provider& loadIfNeeded() {
        if (!output->has_value() && !error->has_value())
            reload(false);
        return *this;
    }

protected:
    void sessionEnded() override {
        input = std::nullopt;
        output = std::nullopt;
    }

private:
    void startInputPipeline() {
        const auto& scheduler = configuration_.scheduler;
        input.publisher()
            .delay(configuration_.delay, scheduler)
            .debounce(configuration_.debounce, scheduler)
            .sink([this](const std::optional<Input>& value) { process(value); })
            .store(cancellables_);
    }

    void process(const std::optional<Input>& value) {
        if (!value) {
            cancelLoad();
            return;
        }
        beginLoad();
        run(processor_(*value).map(loading::EraseOutput<Output>{}));
    }

    void deliver(const void* value) override { output = std::optional<Output>(*static_cast<const Output*>(value)); }

    Processor processor_;
};


} // namespace hvk
