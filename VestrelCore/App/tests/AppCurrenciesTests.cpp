/*
 * Follows the currency table from the payments route through `currenciesSource` into a
 * `CurrenciesStore`. A scripted module plays the payments module; its answers live in a static
 * table, so each test sets them and clears them at its end. A currency that has no loaded entry
 * counts as having 2 decimals, which is how the tests recognise an empty table.
 */
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/AppCurrencies.h"
#include "VestrelCore/App/tests/AppTestSupport.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Sources.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using Payments = app_test::ScriptedModule<301>;
using Decimals = CurrenciesStore::CurrencyDecimals;

// The currency table of the app: loaded through the session and the payments module's route.
TEST(AppCurrencies, TheTableLoadsFromThePaymentsRouteOnceTheUserIsFullyLoggedIn) {
    Payments::ensureRegistered();
    int asked = 0;
    Payments::answers()["payments"] = [&asked](const URL& url, const std::any&) -> std::optional<ModularResponse> {
        // Declines the other paths of the host, so that `asked` counts requests for the decimals
        // alone.
        if (url.path() != "/currencyDecimals")
            return std::nullopt;
        ++asked;
        return ModularResponse::makeData(CurrenciesStore::CurrencyDecimalsPublisher(Just(Decimals{{"JPY", 0}, {"KWD", 3}})));
    };
    auto scheduler = std::make_shared<TestScheduler>();
    auto core = std::make_shared<AppCore>(scheduler);
    auto store = CurrenciesStore::make(scheduler, currenciesSource(*core));

    // `loggedIn{false}` is the state before the login is completed, and it must be refused just
    // like being logged out.
    for (const AuthState& state : {AuthState(AuthState::notAuthenticated{}), AuthState(AuthState::loggedIn{false})}) {
        core->authenticationState = state;
        store->loadDecimals();
        scheduler->advance();
    }
    EXPECT_EQ(asked, 0) << "asked before the login had ended";
    EXPECT_EQ(store->decimals("JPY"), 2);

    core->authenticationState = AuthState::loggedIn{true};
    // The same store is used again: the two loads that found no table must not keep it from asking
    // now.
    store->loadDecimals();
    scheduler->advance();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(store->decimals("JPY"), 0);
    EXPECT_EQ(store->decimals("KWD"), 3);
    EXPECT_EQ(store->decimals("CHF"), 2);
    // The answer refers to the local `asked`, so it has to leave the static table before this test
    // returns.
    Payments::answers().clear();
}

// Another kind of answer to the route leaves the table empty, as no answer does.
TEST(AppCurrencies, AnAnswerThatIsNoPublisherOfDecimalsLoadsNothing) {
    Payments::ensureRegistered();
    Payments::answers()["payments"] = [](const URL&, const std::any&) -> std::optional<ModularResponse> {
        return ModularResponse::makeData(std::string("not the decimals"));
    };
    auto scheduler = std::make_shared<TestScheduler>();
    auto core = std::make_shared<AppCore>(scheduler);
    core->authenticationState = AuthState::loggedIn{true};
    auto store = CurrenciesStore::make(scheduler, currenciesSource(*core));
    store->loadDecimals();
    scheduler->advance();
    // An answer of the wrong type must also end the loading, not leave the store waiting.
    EXPECT_FALSE(store->isLoading());
    EXPECT_EQ(store->decimals("JPY"), 2);
    Payments::answers().clear();
}

} // namespace
} // namespace hvk
