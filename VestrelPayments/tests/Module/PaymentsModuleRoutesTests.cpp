// The route table of the payments module: paths by their last component, the hub for every path
// it does not know, the deletion loaders every screen shares, the currencies' decimals, the
// signing screen, and the search entries with the to-do context.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "VestrelCore/UI/tests/InputTestSupport.h"
#include "VestrelPayments/Models/Reference/PaymentsCurrenciesResponse.h"
#include "VestrelPayments/PaymentsModule.h"
#include "VestrelPayments/StandingOrders/StandingOrdersViewModel.h"
#include "VestrelPayments/Wizard/PaymentWizardViewModel.h"
#include "VestrelPayments/tests/Api/PaymentsTestDoubles.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hvk {
namespace {

using Path = PaymentsModule::Path;
using Result = SearchModel::Result;
using Context = Result::Context;

/// Records the deletions and answers the currencies as the test sets.
struct DeletingPayments final : paymentstest::UnexpectedPayments {
    // Appends the pair and answers success at once. The method is const, so the recording vectors
    // are mutable. A test compares the whole vector, which catches swapped ids as well as a second
    // call.
    AnyPublisher<Void, Error> deletePayment(std::string paymentId, std::string orderId) const override {
        deletedPayments.emplace_back(std::move(paymentId), std::move(orderId));
        return Just(Void{}).setFailureType<Error>();
    }
    // Keeps its calls apart from those of deletePayment, so a loader wired to the wrong request
    // shows up in the wrong vector.
    AnyPublisher<Void, Error> deleteStandingOrder(std::string paymentId, std::string orderId) const override {
        deletedStandingOrders.emplace_back(std::move(paymentId), std::move(orderId));
        return Just(Void{}).setFailureType<Error>();
    }
    AnyPublisher<PaymentsCurrenciesResponse, Error> getCurrencies(PaymentType type) const override {
        currencyTypes.push_back(type);
        // The type is recorded before this check, so a request that fails is counted in
        // currencyTypes like one that succeeds.
        if (!currencies)
            return Fail<PaymentsCurrenciesResponse>(Error(APIError::timeout()));
        return Just(*currencies).setFailureType<Error>();
    }
    mutable std::vector<std::pair<std::string, std::string>> deletedPayments;
    mutable std::vector<std::pair<std::string, std::string>> deletedStandingOrders;
    mutable std::vector<PaymentType> currencyTypes;
    // While this is null, getCurrencies fails with a timeout. A test can set it between two
    // requests to go from a failure to an answer.
    std::optional<PaymentsCurrenciesResponse> currencies;
};

class PaymentsModuleRoutes : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::ensureFontProvider();
        // The factory hands out the fixture's own double, so a test can read in payments what the
        // module asked for. It captures this, which is why each test registers it again for its
        // own fixture.
        Container::shared().register_<VeslApiPaymentsProtocol>([this] { return payments; });
    }
    // Runs what is still queued while the fixture and its double are alive, as the factory in the
    // shared container refers to them.
    void TearDown() override { MainQueue::shared().runUntilIdle(); }

    // Shared ownership lets the container and the wizard services hold the same double that the
    // test inspects.
    std::shared_ptr<DeletingPayments> payments = std::make_shared<DeletingPayments>();
};

TEST_F(PaymentsModuleRoutes, APathIsTheLastComponentOfTheRoute) {
    // Only the last component decides: a/b/pending gives pending, but pending/x gives none because
    // x names no path. The match is case-sensitive, so Pending gives none, and a query after
    // detail does not disturb it.
    const std::vector<std::pair<const char*, std::optional<Path>>> cases{
        {"//payments", std::nullopt},
        {"//payments/", std::nullopt},
        {"//payments/nothing", std::nullopt},
        {"//payments/Pending", std::nullopt},
        {"//payments/pending", Path::pending},
        {"//payments/a/b/pending", Path::pending},
        {"//payments/pending/x", std::nullopt},
        {"//payments/default-debit-account", Path::defaultDebitAccount},
        {"//payments/detail?paymentId=1", Path::detail},
    };
    for (const auto& [route, path] : cases)
        EXPECT_EQ(PaymentsModule::pathOf(*URL::parse(route)), path) << route;
    // Every raw value names its own path.
    for (int raw = 0; raw <= static_cast<int>(Path::paymentCancellationConfirmation); ++raw) {
        // Walking the enumerators by number needs Path to run without gaps from 0 to
        // paymentCancellationConfirmation. An enumerator added after that one is not covered until
        // the loop's bound is moved.
        const auto path = static_cast<Path>(raw);
        // The way to the raw text and back must end at the same enumerator, so two paths that
        // shared a raw text would fail here.
        EXPECT_EQ(PaymentsModule::pathFromRawValue(PaymentsModule::rawValue(path)), path) << raw;
    }
    EXPECT_FALSE(PaymentsModule::pathFromRawValue(""));
}

TEST_F(PaymentsModuleRoutes, TheHubAnswersEveryPathTheModuleDoesNotKnow) {
    // The test never advances this scheduler, since the checks below need only the first rendering
    // of the hub.
    const auto ui = std::make_shared<TestScheduler>();
    for (const char* route : {"//payments", "//payments/", "//payments/nothing", "//payments/a/b"}) {
        // Every route comes with a string as its data, so the hub has to appear even when the
        // caller hands something over.
        const auto answer = PaymentsModule::response(*URL::parse(route), std::any(std::string("data")));
        ASSERT_TRUE(answer) << route;
        const auto* screen = answer->as<ModularResponse::view>();
        // as() gives a null pointer when the answer is of another kind. The assertion ends the
        // test before the pointer is dereferenced.
        ASSERT_NE(screen, nullptr) << route;
        // The hub is hosted with the core and a navigation model in its environment. The model is
        // new for each route, so no navigation state passes from one route to the next.
        TestHost host(screen->content.environmentObject(AppCore::sharedPointer())
                          .environmentObject(std::make_shared<NavigationModel>(ui)));
        EXPECT_TRUE(host.exists(byIdentifier("payments_overview"))) << route;
        EXPECT_TRUE(host.exists(byText(L10n::payment_transactions_standing_orders_text()))) << route;
    }
    // The fallback to the hub holds only inside the module's own host. In //paymentsx the host is
    // a different one, and /payments is a path without a host, so both get no answer at all.
    EXPECT_FALSE(PaymentsModule::response(*URL::parse("//paymentsx"), {}));
    EXPECT_FALSE(PaymentsModule::response(*URL::parse("/payments"), {}));
}

TEST_F(PaymentsModuleRoutes, TheDeletionLoadersAreMadeOnceAndDeleteWithThePairOfIds) {
    // A provider drops its input while no one is logged in.
    AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
    // Carries out what the change of the login state has queued before an input is set. An input
    // assigned while the providers still see no login would be dropped, and the wait below would
    // have nothing to wait for.
    MainQueue::shared().runUntilIdle();
    const auto& paymentDeletion = PaymentsModule::deletePaymentProvider();
    const auto& standingOrderDeletion = PaymentsModule::deleteStandingOrderProvider();
    ASSERT_TRUE(paymentDeletion);
    ASSERT_TRUE(standingOrderDeletion);
    // A second call must return the same pointer, so screens that ask separately watch one loader
    // and its state. The two kinds of deletion still have a loader each.
    EXPECT_EQ(paymentDeletion, PaymentsModule::deletePaymentProvider());
    EXPECT_NE(paymentDeletion, standingOrderDeletion);
    // With 0 retries the loader does not repeat a failed deletion by itself; a new one has to be
    // asked for.
    EXPECT_EQ(paymentDeletion->configuration().retries, 0);

    // Assigning the input starts the deletion. The payment id comes first and the order id second,
    // and the two loaders get different ids so that a mix-up between them is visible.
    paymentDeletion->input = std::pair<std::string, std::string>("P1", "O1");
    standingOrderDeletion->input = std::pair<std::string, std::string>("S1", "O2");
    // The loaders deliver asynchronously, so the recorded calls are compared only after both
    // outputs hold a value.
    EXPECT_TRUE(resttest::pumpUntil(
        [&] { return paymentDeletion->output->has_value() && standingOrderDeletion->output->has_value(); }));
    // Equality with a vector of one element proves the ids, their order in the pair, and that a
    // single request was sent.
    EXPECT_EQ(payments->deletedPayments, (std::vector<std::pair<std::string, std::string>>{{"P1", "O1"}}));
    EXPECT_EQ(payments->deletedStandingOrders,
              (std::vector<std::pair<std::string, std::string>>{{"S1", "O2"}}));
}

TEST_F(PaymentsModuleRoutes, AWizardGivenTheSharedLoadersDeletesThroughThem) {
    PaymentWizardViewModel::Services services;
    // The payment loader reaches the wizard through its services, while the one for standing
    // orders goes in through the constructor of StandingOrdersViewModel. Both ways have to keep
    // the pointer they were given.
    services.deletePayment = PaymentsModule::deletePaymentProvider();
    services.payments = payments;
    const auto standingOrders =
        std::make_shared<StandingOrdersViewModel>(PaymentsModule::deleteStandingOrderProvider());
    const PaymentWizardViewModel wizard(std::make_shared<RecipientFormViewModel>(), standingOrders, services);
    // Comparing pointers is enough: if the loader is the same object, a deletion started in the
    // wizard is seen by whoever else holds the shared loader.
    EXPECT_EQ(wizard.deletePaymentProvider, PaymentsModule::deletePaymentProvider());
    EXPECT_EQ(standingOrders->deleteStandingOrderProvider, PaymentsModule::deleteStandingOrderProvider());
    // Without one, a wizard keeps a loader of its own.
    const PaymentWizardViewModel own(std::make_shared<RecipientFormViewModel>(),
                                     std::make_shared<StandingOrdersViewModel>(), {.payments = payments});
    // The services of this wizard name only payments, so deletePayment keeps its default. The
    // loader the wizard then uses must differ from the shared one, or its deletions would show up
    // on other screens.
    EXPECT_NE(own.deletePaymentProvider, PaymentsModule::deletePaymentProvider());
}

TEST_F(PaymentsModuleRoutes, TheCurrencyDecimalsAreThePairsInTheAnswersOrderAndNoneOnAFailure) {
    using Decimals = std::vector<std::pair<std::string, int>>;
    // Asks the module anew on each call, so the state of the double at that moment decides the
    // result. The publisher travels as untyped data, and dataAs must name its exact type. It
    // cannot fail, so setFailureType only adapts it to what await takes.
    const auto decimals = [] {
        const auto answer = PaymentsModule::response(*URL::parse("//payments/currencyDecimals"), {});
        EXPECT_TRUE(answer);
        const auto publisher = answer->dataAs<AnyPublisher<Decimals, Never>>();
        EXPECT_TRUE(publisher);
        return resttest::await(publisher->setFailureType<Error>());
    };
    const auto failed = decimals();
    // A failed request becomes one empty list followed by a normal finish, not a finish without a
    // value. The expected vector therefore holds a single empty Decimals.
    EXPECT_EQ(failed.values, std::vector<Decimals>{Decimals{}});
    EXPECT_TRUE(failed.finished);

    // The third argument is the number of decimals: 0 for JPY and 2 for EUR. JPY stands first
    // although both its code and its last number would sort after those of EUR, so a result that
    // was sorted instead of kept in the answer's order would fail.
    payments->currencies =
        PaymentsCurrenciesResponse{{Currency("JPY", "Yen", 0, 2), Currency("EUR", "Euro", 2, 1)}};
    const auto answered = decimals();
    EXPECT_EQ(answered.values, (std::vector<Decimals>{Decimals{{"JPY", 0}, {"EUR", 2}}}));
    // Two calls led to two requests, both for international payments: the result of the first is
    // not reused for the second.
    EXPECT_EQ(payments->currencyTypes,
              (std::vector<PaymentType>{PaymentType::international, PaymentType::international}));
}

TEST_F(PaymentsModuleRoutes, SigningTellsThatPaymentsAreSignedInTheEBanking) {
    const auto answer = PaymentsModule::response(*URL::parse("//payments/sign"), {});
    ASSERT_TRUE(answer);
    const auto* screen = answer->as<ModularResponse::view>();
    ASSERT_NE(screen, nullptr);
    // No environment objects are given here, so the signing screen has to render without a core or
    // a navigation model in its environment.
    TestHost host(screen->content);
    EXPECT_TRUE(host.exists(byText(L10n::payment_module_todos_sign_payments_e_banking())));
    EXPECT_TRUE(host.exists(byText(L10n::payment_module_todos_sign_payments_login_e_banking())));
    EXPECT_TRUE(host.exists(byText(L10n::payment_module_todos_payments_not_implemented())));
}

TEST_F(PaymentsModuleRoutes, TheSearchEntriesInTheirOrderWithTheirContexts) {
    const auto& entries = PaymentsModule::searchResults();
    struct Expected {
        const char* route;
        std::string title;
        Result::ResultType type;
        std::vector<Context> contexts;
    };
    // All six entries carry this menu context. They differ in the others: the transfer, the
    // payment and the hub also have the tab, and every entry but the hub has the shortcut.
    const auto menu = Context::globalMenu(Result::GlobalMenuContext::drillDown);
    const std::vector<Expected> expected{
        {"//payments/transfer",
         L10n::payment_module_account_transfer(),
         Result::ResultType::action,
         {Context::tab(), Context::shortcut(), menu}},
        {"//payments/payment",
         L10n::payment_module_new_payment(),
         Result::ResultType::action,
         {Context::tab(), Context::shortcut(), menu}},
        {"//payments/scan",
         L10n::payment_module_scan_invoice(),
         Result::ResultType::action,
         {Context::shortcut(), menu}},
        {"//payments", L10n::generic_payment(), Result::ResultType::overview, {Context::tab(), menu}},
        {"//payments/pending",
         L10n::payment_transactions_planned_transfers_text(),
         Result::ResultType::action,
         {Context::shortcut(), menu}},
        {"//payments/standingOrders",
         L10n::payment_transactions_standing_orders_text(),
         Result::ResultType::action,
         {Context::shortcut(), menu}},
    };
    // The loop below indexes both lists by the same position, so a difference in size has to end
    // the test before entries could be read past its end.
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(entries[i].url.absoluteString(), expected[i].route) << i;
        EXPECT_EQ(entries[i].title, expected[i].title) << i;
        // The summary repeats the title, which is why Expected has no field of its own for it.
        EXPECT_EQ(entries[i].summary, expected[i].title) << i;
        EXPECT_EQ(entries[i].type, expected[i].type) << i;
        EXPECT_EQ(entries[i].contexts, expected[i].contexts) << i;
        EXPECT_EQ(entries[i].provider, L10n::generic_payment()) << i;
        EXPECT_EQ(entries[i].dismissible, false) << i;
    }
    // By the order checked above, index 2 is the scan entry and index 3 the hub. The scan entry
    // has an icon of its own for the shortcut, while the hub uses its normal icon there too.
    EXPECT_EQ(entries[2].icon, "Icons/MainNavigation/DocsScanner/Outlined-24");
    EXPECT_EQ(entries[2].shortcutIcon, "Icons/Docs/Scanner/Outlined-30");
    EXPECT_EQ(entries[3].selectedIcon, "Icons/MainNavigation/Transfer/Inverted-24");
    EXPECT_EQ(entries[3].shortcutIcon, entries[3].icon);
}

TEST_F(PaymentsModuleRoutes, TheSearchFindsTheListsByTheirTitlesAndTheTabBarGetsTheHub) {
    // Joins all batches the search publishes into one list of routes, so the checks below do not
    // depend on how the results are split up.
    const auto routes = [](std::string_view text, const std::optional<Context>& context) {
        std::vector<std::string> found;
        for (const auto& batch :
             resttest::await(PaymentsModule::search(text, context).setFailureType<Error>()).values)
            for (const auto& result : batch)
                found.push_back(result.url.absoluteString());
        return found;
    };
    // Without a context, the title alone has to lead to the list. Other hits are allowed, so the
    // test looks for the route instead of comparing the whole list.
    const auto pending = routes(L10n::payment_transactions_planned_transfers_text(), std::nullopt);
    EXPECT_NE(std::find(pending.begin(), pending.end(), "//payments/pending"), pending.end());
    // Here the tab context decides. The hub carries it and has to be found, while the scan entry
    // has only the shortcut and the menu and has to stay out.
    const auto tab = routes("", Context::tab());
    EXPECT_NE(std::find(tab.begin(), tab.end(), "//payments"), tab.end());
    EXPECT_EQ(std::find(tab.begin(), tab.end(), "//payments/scan"), tab.end());
}

TEST(PaymentsModuleEnvironment, TheParentSizeIsNoneUnlessAListRouteSetsIt) {
    EXPECT_EQ(PaymentsModule::ParentEnvironmentKey::defaultValue(), std::nullopt);
    EnvironmentValues values;
    EXPECT_EQ(values.get<PaymentsModule::ParentEnvironmentKey>(), std::nullopt);
    // A size of 0.0 must come back as a size that was set. Code that took zero for "nothing set"
    // would return none here and could not be told apart from the default.
    EXPECT_EQ(
        values.with<PaymentsModule::ParentEnvironmentKey>(0.0).get<PaymentsModule::ParentEnvironmentKey>(),
        std::optional<double>(0.0));
}

} // namespace
} // namespace hvk
