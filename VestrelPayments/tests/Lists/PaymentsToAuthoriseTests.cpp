// The payments to authorise: both lists load on reload with the fixed sort, a running load is
// not doubled, the first error always shows the full-screen error, and the screen shows the two
// sections or its empty text.
#include "Api/ListsPayments.h"
#include "PickerTestEnvironment.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelPayments/Lists/PaymentsToAuthoriseView.h"
#include "VestrelPayments/Lists/PaymentsToAuthoriseViewModel.h"
#include "VestrelPayments/PaymentsModule.h"
#include "dispatch/MainQueue.h"
#include "dispatch/TestScheduler.h"
#include "net/URLError.h"
#include "reactive/Sources.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using namespace paymentstest;
using AccountList = PaymentsToAuthoriseViewModel::AccountList;

// Checks the model and screen for payments awaiting authorisation, with a recording API fake and a
// hand-driven scheduler. A reload starts two requests, one for single payments and one for
// standing orders, plus a load of the accounts. The tests answer or fail the two lists through the
// fake and advance the clock so that the result reaches the model. Both lists have to be settled
// before the next reload, since a reload during a running load starts nothing. The screen test
// also lets the host run until idle, so that the view has caught up with the model before it is
// inspected.
struct PaymentsToAuthorise : ::testing::Test {
    PickerTestEnvironment environment;
    std::shared_ptr<TestScheduler> clock = std::make_shared<TestScheduler>();
    std::shared_ptr<ListsPayments> api = std::make_shared<ListsPayments>();
    int accountLoads = 0;

    // The accounts come at once and empty, so only the two payment lists hold a load open. The
    // loader captures the fixture to count its calls, so a model must not load after the fixture
    // is gone.
    std::shared_ptr<PaymentsToAuthoriseViewModel> make() {
        using P = PaymentsToAuthoriseViewModel::AccountsProvider;
        P::Configuration configuration;
        configuration.scheduler = clock;
        auto accounts = std::make_shared<P>(configuration, [this](const bool&) {
            ++accountLoads;
            return Just(AccountList{}).setFailureType<Error>();
        });
        return std::make_shared<PaymentsToAuthoriseViewModel>(PaymentsLoaders{api, clock}, accounts);
    }
    static PaymentSummary payment(std::string id, std::string name) {
        PaymentSummary p;
        p.paymentId = std::move(id);
        p.orderId = "ORD";
        p.beneficiaryAddress = std::vector<std::string>{std::move(name)};
        p.creatorName = "Beat Brunner";
        p.paymentState = {31, "SIGNATURE_MISSING"};
        return p;
    }
};

TEST_F(PaymentsToAuthorise, AReloadAsksForBothListsWithTheFixedSortAndTheAccountsOnce) {
    auto model = make();
    clock->advance();
    EXPECT_TRUE(api->toApproveSorting.empty()) << "nothing loads before the first reload";
    model->reload();
    clock->advance();
    // Both list requests record their sorting in this one vector, so two equal pairs mean one
    // request for each list.
    EXPECT_EQ(api->toApproveSorting, (std::vector<std::pair<std::string, std::string>>{
                                         {"EXECUTION_DATE", "ASC"}, {"EXECUTION_DATE", "ASC"}}));
    EXPECT_EQ(accountLoads, 1);
    EXPECT_TRUE(model->isLoading.value());

    // Neither list has been answered yet, so this reload meets a running load and both counts stay
    // at 1.
    model->reload();
    clock->advance();
    EXPECT_EQ(api->toApprove.count(), 1u) << "a running load is not started again";
    EXPECT_EQ(api->standingToApprove.count(), 1u);

    api->toApprove.answer(PaymentsToAuthoriseResponse{{payment("1", "Garage")}});
    api->standingToApprove.answer(StandingOrdersToAuthoriseResponse{});
    clock->advance();
    EXPECT_EQ(model->singlePayments.value().size(), 1u);
    // One filled list is enough: the standing orders came back empty, and the model still does not
    // count as empty.
    EXPECT_FALSE(model->isEmpty());
    EXPECT_FALSE(model->isLoading.value());
}

TEST_F(PaymentsToAuthorise, TheFirstErrorAlwaysShowsTheErrorScreenAndAFailureKeepsTheList) {
    struct Case {
        const char* what;
        std::vector<Error> failures;
        bool hasError;
    };
    const Error offline{URLError{.code = URLError::Code::notConnectedToInternet}};
    // Traced with the flag lowered before each reload: a single offline error raises it; a server
    // error following an offline one leaves it down; an offline error raises it even as the second
    // failure.
    const std::vector<Case> cases{
        {"a first offline error", {offline}, true},
        {"an error after an offline one", {offline, apiError(500, "down")}, false},
        {"an offline error after a server error", {apiError(500, "down"), offline}, true},
    };
    for (const auto& c : cases) {
        auto model = make();
        model->reload();
        clock->advance();
        // A first successful load puts one payment in the list, which the failures that follow
        // must not remove.
        api->toApprove.answer(PaymentsToAuthoriseResponse{{payment("1", "Garage")}});
        api->standingToApprove.answer(StandingOrdersToAuthoriseResponse{});
        clock->advance();
        for (const auto& failure : c.failures) {
            // Lowered before each attempt, so the final value tells what the last failure did and
            // not an earlier one.
            model->hasError = false;
            model->reload();
            clock->advance();
            api->toApprove.fail(failure);
            // Only the single payments fail. The standing orders still need their answer, or the
            // load would keep running and the next reload would be ignored.
            api->standingToApprove.answer(StandingOrdersToAuthoriseResponse{});
            clock->advance();
        }
        EXPECT_EQ(model->hasError.value(), c.hasError) << c.what;
        EXPECT_TRUE(model->error.value()) << c.what;
        EXPECT_EQ(model->singlePayments.value().size(), 1u) << c.what << ": the list shown before stays";
    }
}

TEST_F(PaymentsToAuthorise, TheScreenShowsEachNonEmptySectionOrTheEmptyText) {
    auto root = std::make_shared<NavigationModel>(clock);
    auto model = make();
    // The factory hands the screen the test's own model. The shared app core is wrapped with a
    // deleter that does nothing, because the environment wants a shared pointer but must not
    // destroy the singleton.
    TestHost host(AnyView(PaymentsToAuthoriseView{[model] { return model; }})
                      .environmentObject(root)
                      .environmentObject(std::shared_ptr<AppCore>(&AppCore::shared(), [](AppCore*) {})));
    // The clock goes first and the host second: the load starts on the scheduler, then the view
    // draws the resulting state.
    clock->advance();
    host.runUntilIdle();
    ASSERT_EQ(api->toApprove.count(), 1u) << "shown: both lists load";
    EXPECT_FALSE(host.exists(byIdentifier("payments_to_authorise_empty"))) << "hidden while loading";
    api->toApprove.answer(PaymentsToAuthoriseResponse{});
    StandingOrderToAuthoriseSummary order;
    order.paymentId = "SO-1";
    order.orderId = "ORD";
    order.beneficiaryAddress = std::vector<std::string>{"Noah Brunner"};
    api->standingToApprove.answer(StandingOrdersToAuthoriseResponse{{order}});
    clock->advance();
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText(L10n::payments_to_authorise_standing_order_payment_section_title())));
    // The single payments came back empty, so their section title is left out along with the rows.
    EXPECT_FALSE(host.exists(byText(L10n::payments_to_authorise_single_payment_section_title())));
    EXPECT_TRUE(host.exists(byText("Noah Brunner")));
    // The order has no creator name, and the row still shows the line, with an empty name in it.
    EXPECT_TRUE(host.exists(byText(L10n::payment_created_by(""))));

    host.find(byIdentifier("payments_to_authorise_list")).refresh();
    // The pull to refresh is carried through the main queue, so that queue is drained before the
    // clock moves the new requests on.
    MainQueue::shared().runUntilIdle();
    clock->advance();
    ASSERT_EQ(api->toApprove.count(), 2u) << "pull to refresh loads again";
    api->toApprove.answer(PaymentsToAuthoriseResponse{});
    api->standingToApprove.answer(StandingOrdersToAuthoriseResponse{});
    clock->advance();
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText(L10n::payment_empty_payments_to_authorise_info_text())));
}

// Needs no fixture: it only asks the module to resolve the route. The answer is checked first,
// then its kind, as the cast gives a null pointer for another kind of response.
TEST(PaymentsToAuthoriseRoute, TheApproveRouteAnswersTheScreen) {
    const auto answer = PaymentsModule::response(*URL::parse("//payments/approve"), {});
    ASSERT_TRUE(answer);
    EXPECT_NE(answer->as<ModularResponse::view>(), nullptr);
}

} // namespace
} // namespace hvk
