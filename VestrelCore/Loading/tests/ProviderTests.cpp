// The loader's state machine on virtual time: delay, debounce, cancellation, time-out and
// retries, reloads, the end of the session, and route-bound loads.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Reactive.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace std::chrono_literals;

/// A processor whose loads the test drives: every call makes a subject and records its input.
template <class Input, class Output> struct ScriptedProcessor {
    // One call of the processor. The test sends values and the end through `subject` and reads
    // from the two counters what the provider did with the publisher.
    struct Load {
        Input input;
        PassthroughSubject<Output, Error> subject;
        // Rises with each retry, because a retry subscribes to the same publisher again; a new
        // load would add an element to `loads` instead.
        int subscriptions = 0;
        int cancellations = 0;
    };
    // In the order of the calls, so the index tells which load of the provider is meant.
    std::vector<std::shared_ptr<Load>> loads;

    typename Provider<Input, Output>::Processor processor() {
        // Holds a plain pointer to the script, so the script has to outlive the provider. The
        // tests declare it first, and it is therefore destroyed last.
        return [this](const Input& input) {
            auto load = std::make_shared<Load>(Load{input, {}, 0, 0});
            loads.push_back(load);
            PublisherEvents<Output, Error> events;
            // The handlers share ownership of the load, so the counters stay valid for as long as
            // the publisher can still report something.
            events.receiveSubscription = [load] { ++load->subscriptions; };
            events.receiveCancel = [load] { ++load->cancellations; };
            return AnyPublisher<Output, Error>(load->subject).handleEvents(events);
        };
    }
};

// Fields left out stay none, which is not the same as an empty string: a 403 without both ends the
// session, while a 403 with two empty strings does not.
APIError statusError(std::int64_t status, std::optional<std::string> detail = std::nullopt,
                     std::optional<std::string> errorSource = std::nullopt) {
    APIError error;
    error.status = status;
    error.detail = std::move(detail);
    error.errorSource = std::move(errorSource);
    return error;
}

class ProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Needed before a test ends a session, because emptying the REST client's cache at that
        // moment takes the server configuration from the container.
        loadingtest::ensureServerConfig();
        // `AppCore` is one object for the whole process, so the login state and the expired flag
        // are set anew, whatever the test before left behind.
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        AppCore::shared().sessionValidationManager->isSessionExpired = false;
    }
    void TearDown() override {
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        // Runs what is still queued on the main queue, so it does not run in the middle of the
        // next test.
        MainQueue::shared().runUntilIdle();
    }

    template <class Input, class Output>
    std::shared_ptr<Provider<Input, Output>>
    make(ScriptedProcessor<Input, Output>& script,
         typename Provider<Input, Output>::Configuration configuration = {}) {
        // Takes the place of the main queue, so time passes only when a test calls `advance`.
        configuration.scheduler = scheduler;
        auto provider = std::make_shared<Provider<Input, Output>>(configuration, script.processor());
        // Lets through what the constructor queued and what is due at once, such as the current
        // login state, so a test begins with a settled provider.
        scheduler->advance();
        return provider;
    }

    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
};

TEST_F(ProviderTest, DelayAndDebounceCoalesceInputsIntoOneLoadOfTheLast) {
    ScriptedProcessor<std::string, int> script;
    auto provider = make(script, {.delay = 200ms, .debounce = 300ms});

    // `a` leaves the delay at 200 ms and would load at 500 ms, but `ab` leaves it at 300 ms and
    // starts the debounce again.
    provider->input = std::optional<std::string>("a");
    scheduler->advance(100ms);
    provider->input = std::optional<std::string>("ab");
    scheduler->advance(499ms); // "ab" left the delay at 300 ms; its debounce ends at 600 ms
    EXPECT_TRUE(script.loads.empty());
    // The flag rises when a load starts, not when an input is assigned, so waiting in the delay or
    // the debounce does not count as loading.
    EXPECT_FALSE(provider->isLoading.value());

    scheduler->advance(1ms);
    ASSERT_EQ(script.loads.size(), 1u);
    EXPECT_EQ(script.loads[0]->input, "ab");
    EXPECT_TRUE(provider->isLoading.value());
}

TEST_F(ProviderTest, ValuesReplaceOutputAndOnlyTheFinishClearsError) {
    ScriptedProcessor<Void, int> script;
    auto provider = make(script);
    provider->reload();
    scheduler->advance();
    ASSERT_EQ(script.loads.size(), 1u);
    script.loads[0]->subject.send(Completion<Error>::failure(statusError(500)));
    scheduler->advance();
    EXPECT_TRUE(provider->hasError.value());
    EXPECT_FALSE(provider->isLoading.value());

    // The earlier error does not hold `reload` back; only a running load would.
    provider->reload();
    scheduler->advance();
    ASSERT_EQ(script.loads.size(), 2u);
    EXPECT_TRUE(provider->isLoading.value());
    EXPECT_TRUE(provider->hasError.value());
    // Each value needs its own `advance`, because it waits for the hop to the scheduler. Flag and
    // error stay up throughout, since a value does not end a load.
    for (int value : {1, 2, 3}) {
        script.loads[1]->subject.send(value);
        scheduler->advance();
        EXPECT_EQ(provider->output.value(), value);
        EXPECT_TRUE(provider->isLoading.value());
        EXPECT_TRUE(provider->hasError.value());
    }
    script.loads[1]->subject.send(Completion<Error>::finished());
    scheduler->advance();
    EXPECT_FALSE(provider->isLoading.value());
    EXPECT_FALSE(provider->hasError.value());
    EXPECT_FALSE(provider->error->has_value());

    // A failure keeps the output of the load before.
    provider->reload();
    scheduler->advance();
    script.loads[2]->subject.send(Completion<Error>::failure(statusError(500)));
    scheduler->advance();
    EXPECT_EQ(provider->output.value(), 3);
    ASSERT_TRUE(provider->error->has_value());
    EXPECT_EQ(provider->error.value()->as<APIError>()->status, 500);
}

TEST_F(ProviderTest, ANewerInputCancelsTheRunningLoad) {
    ScriptedProcessor<std::string, int> script;
    auto provider = make(script);
    provider->input = std::optional<std::string>("first");
    scheduler->advance();
    provider->input = std::optional<std::string>("second");
    scheduler->advance();
    ASSERT_EQ(script.loads.size(), 2u);
    // The second input went through `beginLoad`, which cancels the running load before the new one
    // starts.
    EXPECT_EQ(script.loads[0]->cancellations, 1);

    script.loads[0]->subject.send(1);
    script.loads[1]->subject.send(2);
    scheduler->advance();
    EXPECT_EQ(provider->output.value(), 2);
}

TEST_F(ProviderTest, NoneCancelsTheLoadAndLaterReloadsStillStart) {
    ScriptedProcessor<Void, int> script;
    auto provider = make(script);
    provider->reload();
    scheduler->advance();
    // The load has given a value but no end, so it is still running when the input becomes none.
    script.loads[0]->subject.send(7);
    scheduler->advance();

    provider->input = std::nullopt;
    scheduler->advance();
    EXPECT_EQ(script.loads[0]->cancellations, 1);
    EXPECT_FALSE(provider->isLoading.value());
    script.loads[0]->subject.send(8);
    scheduler->advance();
    // Cancelling keeps the output: 7 stays and the 8 sent afterwards is dropped. Emptying the
    // output is left to the end of the session.
    EXPECT_EQ(provider->output.value(), 7);

    // A cancelled load must not leave the provider stuck in loading.
    provider->reload();
    // An unforced `reload` starts only while the loading flag is down, so the second load shows
    // that cancelling lowered it.
    scheduler->advance();
    EXPECT_EQ(script.loads.size(), 2u);
}

TEST_F(ProviderTest, SilentAttemptsTimeOutAndRetryTheSamePublisher) {
    struct Case {
        std::int64_t retries;
        int values; // values sent, each 4 s apart, before falling silent
    };
    // One silent attempt fails at 5 s and three fail at 15 s. In the last case values come at 4 s
    // and 8 s, so the first attempt runs out at 13 s and its retry at 18 s.
    for (const auto& c : {Case{0, 0}, Case{2, 0}, Case{1, 2}}) {
        SCOPED_TRACE(c.retries);
        ScriptedProcessor<Void, int> script;
        auto provider = make(script, {.timeout = 5s, .retries = c.retries});
        provider->reload();
        scheduler->advance();
        ASSERT_EQ(script.loads.size(), 1u);
        for (int i = 0; i < c.values; ++i) {
            scheduler->advance(4s); // every value restarts the clock
            script.loads[0]->subject.send(i);
        }
        // One millisecond short of the time-out, so the first attempt must still be the only one.
        scheduler->advance(4999ms);
        EXPECT_EQ(script.loads[0]->subscriptions, 1);
        // Completes the first time-out and gives each retry its full 5 s; with 2 retries that is
        // 10 s and 1 ms.
        scheduler->advance(1ms + 5s * c.retries);
        // The failure still has to take the hop to the scheduler after the last time-out, and this
        // lets it through.
        scheduler->advance();

        EXPECT_EQ(script.loads.size(), 1u) << "a retry must not call the processor again";
        EXPECT_EQ(script.loads[0]->subscriptions, 1 + c.retries);
        EXPECT_FALSE(provider->isLoading.value());
        ASSERT_TRUE(provider->error->has_value());
        auto* error = provider->error.value()->as<APIError>();
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(*error, APIError::timeout());
        EXPECT_EQ(error->status, 408);
    }
}

TEST_F(ProviderTest, ExpiredSessionFailuresEndTheSession) {
    struct Case {
        std::optional<Error> failure;
        bool ends;
    };
    // In these cases a 401 ends the session even with both texts set. A 403 ends it unless
    // `detail` and `errorSource` are both present, be it as empty strings. A 500 and an error that
    // is no `APIError` leave the session alone.
    const std::vector<Case> cases = {
        {statusError(401, "x", "y"), true},
        {statusError(403), true},
        {statusError(403, std::nullopt, "IL"), true},
        {statusError(403, "Access denied"), true},
        {statusError(403, "", ""), false},
        {statusError(403, "Access denied", "IL"), false},
        {statusError(500), false},
        {Error(RouteNotServedError{"//x"}), false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // Called again for each case, because a case that ends the session leaves `AppCore` logged
        // out and marked as expired.
        SetUp();
        ScriptedProcessor<std::string, int> script;
        auto provider = make(script);
        provider->input = std::optional<std::string>("in");
        scheduler->advance();
        // Gives the provider an output first, so the checks can tell whether the end of the
        // session emptied it.
        script.loads[0]->subject.send(1);
        script.loads[0]->subject.send(Completion<Error>::failure(*cases[i].failure));
        // Covers the whole round: the failure reaches `finish`, the login state changes, and the
        // provider hears of it through the scheduler and empties itself.
        scheduler->advance();

        auto& core = AppCore::shared();
        EXPECT_EQ(core.authenticationState->isNotAuthenticated(), cases[i].ends);
        EXPECT_EQ(core.sessionValidationManager->isSessionExpired.value(), cases[i].ends);
        // The error stays in both kinds of cases, since the end of the session empties only the
        // input and the output.
        EXPECT_TRUE(provider->hasError.value());
        EXPECT_EQ(provider->input->has_value(), !cases[i].ends);
        EXPECT_EQ(provider->output->has_value(), !cases[i].ends);
        if (cases[i].ends) {
            ASSERT_TRUE(core.authenticationState->error().has_value());
            // The new login state carries the failure that led to it, so its type has to match.
            EXPECT_EQ(core.authenticationState->error()->type(), cases[i].failure->type());
        }
    }
}

TEST_F(ProviderTest, TheEndOfTheSessionEmptiesEveryProviderAndStopsItsLoad) {
    ScriptedProcessor<Void, int> first;
    ScriptedProcessor<std::string, int> second;
    auto idle = make(first);
    auto loading = make(second);
    idle->reload();
    scheduler->advance();
    first.loads[0]->subject.send(1);
    // Leaves `idle` with an output and an error but no running load, while `loading` will be
    // caught in the middle of one.
    first.loads[0]->subject.send(Completion<Error>::failure(statusError(500)));
    loading->input = std::optional<std::string>("x");
    scheduler->advance();
    EXPECT_TRUE(loading->isLoading.value());

    AppCore::shared().authenticationState = AuthState(AuthState::notAuthenticated{});
    // The change of state was queued on the scheduler before this value, so the load is cancelled
    // before the value gets its turn.
    second.loads[0]->subject.send(2); // arrives after the end: must be dropped
    scheduler->advance();

    EXPECT_FALSE(idle->output->has_value());
    EXPECT_TRUE(idle->hasError.value());
    EXPECT_FALSE(loading->input->has_value());
    EXPECT_FALSE(loading->output->has_value());
    EXPECT_FALSE(loading->isLoading.value());
    // The end of the session also makes the input none, which leads to `cancelLoad` once more;
    // that second pass must not count again.
    EXPECT_EQ(second.loads[0]->cancellations, 1);

    // After the next login the provider loads again.
    AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
    // The old error is still there, so `loadIfNeeded` would start nothing; `reload` looks only at
    // the loading flag.
    idle->reload();
    scheduler->advance();
    EXPECT_EQ(first.loads.size(), 2u);
}

TEST_F(ProviderTest, AProviderMadeWhileLoggedOutGetsTheStateAfterItsConstructor) {
    AppCore::shared().authenticationState = AuthState(AuthState::notAuthenticated{});
    ScriptedProcessor<std::string, int> script;
    Provider<std::string, int>::Configuration configuration;
    configuration.scheduler = scheduler;
    // Keeps the input waiting in the pipeline while the login state, which has no delay, gets
    // through first.
    configuration.delay = 1s;
    // Built here and not with `make`, whose `advance` would deliver the login state before the
    // test can look.
    Provider<std::string, int> provider(configuration, script.processor());
    provider.input = std::optional<std::string>("early");
    // The state reaches a new provider through the scheduler, not inside the constructor, so an
    // input assigned right away is still there.
    EXPECT_TRUE(provider.input->has_value());
    scheduler->advance();
    EXPECT_FALSE(provider.input->has_value());
    // `early` and the none that replaced it both leave the delay now, and the debounce passes on
    // only the later one, so nothing is loaded.
    scheduler->advance(1s);
    EXPECT_TRUE(script.loads.empty());
}

TEST_F(ProviderTest, ReloadAndLoadIfNeeded) {
    ScriptedProcessor<Void, int> script;
    auto provider = make(script);
    provider->loadIfNeeded();
    scheduler->advance();
    ASSERT_EQ(script.loads.size(), 1u);

    provider->reload().loadIfNeeded(); // loading: neither starts anything
    scheduler->advance();
    EXPECT_EQ(script.loads.size(), 1u);

    // `force` skips the look at the loading flag. The input assigned then goes through
    // `beginLoad`, which cancels the first load.
    provider->reload(true);
    scheduler->advance();
    ASSERT_EQ(script.loads.size(), 2u);
    EXPECT_EQ(script.loads[0]->cancellations, 1);

    script.loads[1]->subject.send(Completion<Error>::failure(statusError(500)));
    scheduler->advance();
    provider->loadIfNeeded(); // an error is present
    scheduler->advance();
    EXPECT_EQ(script.loads.size(), 2u);
}

// A reload of a loader that takes an input loads its current input again (a retry after an
// error must load); unforced, it leaves a running load alone; forced, it restarts it.
TEST_F(ProviderTest, ReloadOfATypedInputLoadsItsCurrentInputAgain) {
    ScriptedProcessor<std::string, int> script;
    auto provider = make(script);
    const std::string iban = "CH93 0076 2011 6238 5295 7";
    provider->input = std::optional<std::string>(iban);
    scheduler->advance();
    script.loads[0]->subject.send(7);
    // Without this end the load would still count as running, and the unforced `reload` below
    // would do nothing.
    script.loads[0]->subject.send(Completion<Error>::finished());
    scheduler->advance();

    provider->reload();
    scheduler->advance();
    ASSERT_EQ(script.loads.size(), 2u);
    EXPECT_EQ(script.loads[1]->input, iban);
    // `reload` assigns the present input to itself and does not pass through none, so observers do
    // not see the input vanish.
    EXPECT_EQ(provider->input.value(), std::optional<std::string>(iban));
    EXPECT_EQ(provider->output.value(), std::optional<int>(7)) << "the output stays while it loads";

    ASSERT_TRUE(provider->isLoading.value());
    provider->reload();
    scheduler->advance();
    EXPECT_EQ(script.loads.size(), 2u) << "a running load is left alone";
    EXPECT_EQ(script.loads[1]->cancellations, 0);

    provider->reload(true);
    scheduler->advance();
    ASSERT_EQ(script.loads.size(), 3u);
    EXPECT_EQ(script.loads[1]->cancellations, 1);
    EXPECT_EQ(script.loads[2]->input, iban);
}

// A module of this test only: answers its routes with data of several kinds.
struct LoadingTestModule {
    static std::optional<ModularResponse> response(const URL& url, const std::any& data) {
        // Other hosts get no answer, since the module stays registered in the shared `AppCore` and
        // must not take their routes.
        if (url.host() != "loading-test")
            return std::nullopt;
        const auto path = url.path();
        if (path == "/number")
            return ModularResponse::makeData(Just(41).setFailureType<Error>());
        if (path == "/length") {
            auto* text = std::any_cast<std::string>(&data);
            // The length is in bytes. -1 marks data that is missing or no string, so an input lost
            // on the way would show in the output.
            int length = text ? int(text->size()) : -1;
            return ModularResponse::makeData(Just(length).setFailureType<Error>());
        }
        // A publisher of another output type: the cast in `routePublisher` fails, and the load
        // ends with the time-out error.
        if (path == "/text")
            return ModularResponse::makeData(Just(std::string("wrong type")).setFailureType<Error>());
        // An answer without a payload. The module did answer, so this gives the time-out error and
        // not `RouteNotServedError`.
        if (path == "/confirm")
            return ModularResponse(ModularResponse::confirm{});
        return std::nullopt;
    }
    // Looks at the host alone; an unknown path is turned down later, in `response`.
    static bool canHandle(const URL& url, const std::any&) { return url.host() == "loading-test"; }
};

TEST_F(ProviderTest, RouteBoundLoadsTakeTheModulesPublisher) {
    // A static is initialised once in a process, so repeating the test does not register the
    // module a second time.
    static const bool registered = [] {
        AppCore::shared().register_<LoadingTestModule>();
        return true;
    }();
    ASSERT_TRUE(registered);

    struct Case {
        const char* route;
        std::optional<int> output;
        const char* failure; // "timeout", "notServed" or none
    };
    for (const auto& c :
         {Case{"//loading-test/number", 41, nullptr}, Case{"//loading-test/text", {}, "timeout"},
          Case{"//loading-test/confirm", {}, "timeout"}, Case{"//nobody-serves/this", {}, "notServed"}}) {
        SCOPED_TRACE(c.route);
        // Bound to a route, the provider uses the default configuration and so the main queue,
        // which is why this test runs that queue and not the virtual scheduler.
        Provider<Void, int> provider(*URL::parse(c.route));
        std::vector<bool> loading;
        // The sink gets the present value as soon as it subscribes, which accounts for the first
        // `false` in the list expected below.
        auto watch = provider.isLoading.publisher().sink([&](bool value) { loading.push_back(value); });
        provider.reload();
        MainQueue::shared().runUntilIdle();
        // The flag rises and falls exactly once, also when the route fails at once or nobody
        // serves it.
        EXPECT_EQ(loading, (std::vector<bool>{false, true, false}));
        EXPECT_EQ(provider.output.value(), c.output);
        if (!c.failure) {
            EXPECT_FALSE(provider.hasError.value());
            continue;
        }
        ASSERT_TRUE(provider.error->has_value());
        const Error& error = *provider.error.value();
        if (std::string(c.failure) == "timeout") {
            ASSERT_TRUE(error.is<APIError>());
            EXPECT_EQ(error.as<APIError>()->status, 408);
        } else {
            ASSERT_TRUE(error.is<RouteNotServedError>());
            // The error keeps the route as text, equal to the string the URL was parsed from.
            EXPECT_EQ(error.as<RouteNotServedError>()->route, c.route);
        }
    }

    Provider<std::string, int> withInput(*URL::parse("//loading-test/length"));
    // Six letters, of which `ü` takes two bytes. The input type is not the empty one, so the
    // string itself is passed along with the route.
    withInput.input = std::optional<std::string>("Zürich");
    MainQueue::shared().runUntilIdle();
    EXPECT_EQ(withInput.output.value(), 7); // the input travelled as the route's data (UTF-8 bytes)
}

} // namespace
} // namespace hvk
