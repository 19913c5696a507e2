// The standing-orders list: what it loads when shown, the active and terminated lists of one
// answer with their empty texts, the deletion banner, and the route's screen with its header
// padding.
#include "Api/ListsPayments.h"
#include "PickerTestEnvironment.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelPayments/PaymentsModule.h"
#include "VestrelPayments/StandingOrders/StandingOrdersPaymentsView.h"
#include "di/Container.h"
#include "dispatch/TestScheduler.h"
#include "foundation/Calendar.h"
#include "reactive/Sources.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using namespace paymentstest;
using ListModel = StandingOrdersPaymentsModel;

// Drives the screen from its model to the rendered output, with the model, its loaders and the
// navigation on one TestScheduler. Advancing the clock sends requests out; the test then answers
// or fails them by hand, and another advance with runUntilIdle brings the result to the screen.
// The deletion loader is shared by the fixture, the model and the view, so a test can use it
// before a screen exists. The helper here puts the name in the beneficiary address, where the
// tests look rows up, and derives the payment and order ids from it.
StandingOrderSummary order(const std::string& name, std::int64_t state, std::optional<int> month) {
    PaymentSummary payment;
    payment.paymentId = "PAY-" + name;
    payment.orderId = "ORG-" + name;
    payment.beneficiaryAddress = std::vector<std::string>{name};
    payment.paymentState = PaymentState{state, state == 901 ? "PAUSED" : "ACTIVE"};
    payment.amount = Amount(Decimal::parse("150.00").value(), "CHF");
    if (month)
        payment.executionDate =
            *Calendar::current().date(DateComponents{.year = 2027, .month = *month, .day = 15});
    return StandingOrderSummary(payment, {});
}

// Members are built in the order they are declared: the environment comes first, and the clock has
// to precede root, whose initializer takes it.
struct StandingOrdersScreen : ::testing::Test {
    PickerTestEnvironment environment;
    std::shared_ptr<TestScheduler> clock = std::make_shared<TestScheduler>();
    std::shared_ptr<ListsPayments> api = std::make_shared<ListsPayments>();
    std::shared_ptr<ListModel::DeleteStandingOrderProvider> deletion;
    // One subject for each deletion request, newest last. A test finishes a request through
    // back(), so it must first set the input and advance the clock; on an empty vector back() is
    // undefined.
    std::vector<std::shared_ptr<PassthroughSubject<std::monostate, Error>>> deletions;
    int accountLoads = 0;
    std::shared_ptr<NavigationModel> root = std::make_shared<NavigationModel>(clock);

    StandingOrdersScreen() {
        ListModel::DeleteStandingOrderProvider::Configuration configuration;
        configuration.scheduler = clock;
        deletion = std::make_shared<ListModel::DeleteStandingOrderProvider>(
            configuration, [this](const ListModel::OrderIds&) {
                deletions.push_back(std::make_shared<PassthroughSubject<std::monostate, Error>>());
                return AnyPublisher<std::monostate, Error>(*deletions.back());
            });
    }
    // Wraps the fixture's deletion loader and back-end in a new model. Account loads complete by
    // themselves with an empty list and raise accountLoads, while list requests stay open until
    // the test answers them.
    std::shared_ptr<ListModel> make() {
        ListModel::AccountsProvider::Configuration configuration;
        configuration.scheduler = clock;
        auto accounts = std::make_shared<ListModel::AccountsProvider>(configuration, [this](const bool&) {
            ++accountLoads;
            return Just(ListModel::AccountList{}).setFailureType<Error>();
        });
        return std::make_shared<ListModel>(deletion, StandingOrdersPaymentsProvider::make(api, clock), accounts);
    }
    // AppCore::shared() is not owned by the test, so its shared_ptr gets a deleter that does
    // nothing. With the default deleter the last copy to go would delete the shared object.
    AnyView withEnvironment(AnyView view) {
        return view.environmentObject(root).environmentObject(
            std::shared_ptr<AppCore>(&AppCore::shared(), [](AppCore*) {}));
    }
    // The view takes a factory for its model. This one returns the same instance on each call, so
    // the test and the screen look at the same state.
    TestHost show(const std::shared_ptr<ListModel>& model) {
        return TestHost(withEnvironment(StandingOrdersPaymentsView{deletion, [model] { return model; }}));
    }
    // The list request must already be out when this is called, which is why callers advance the
    // clock after show(). The advance here delivers the answer, and the host then redraws.
    void answer(std::vector<StandingOrderSummary> orders, TestHost& host) {
        api->standingOrders.answer(StandingOrdersSummaryResponse{std::move(orders)});
        clock->advance();
        host.runUntilIdle();
    }
    // Returns the offset of the first occurrence. The check cannot be an ASSERT, which needs a
    // function returning void, so a missing text yields npos, the largest size_t, and the
    // comparisons that follow go on with it. Read the failure that names the text first.
    static std::size_t position(const std::string& dump, const std::string& text) {
        const auto at = dump.find(text);
        EXPECT_NE(at, std::string::npos) << text;
        return at;
    }
};

TEST_F(StandingOrdersScreen, ItLoadsWhenShownAndTheTerminatedListNeedsNoRequest) {
    auto model = make();
    auto host = show(model);
    clock->advance();
    host.runUntilIdle();
    EXPECT_EQ(api->standingOrders.count(), 1u);
    EXPECT_EQ(accountLoads, 1);
    EXPECT_TRUE(host.exists(byText(L10n::payment_transactions_empty_current_standing_orders_info_text())))
        << "before the first answer the selected list is empty";
    EXPECT_TRUE(host.exists(byText(L10n::payment_transactions_standing_orders_text())));

    // The list request is still unanswered here, so the reload adds none. The account load has
    // already completed, so it runs a second time and the count goes from 1 to 2.
    model->reloadAll();
    clock->advance();
    EXPECT_EQ(api->standingOrders.count(), 1u) << "a running load is not started again";
    EXPECT_EQ(accountLoads, 2);

    // The answer holds one active and no terminated order, so the terminated list must show its
    // own empty text although the answer as a whole is not empty.
    answer({order("Immobilien Seeblick AG", 40, 1)}, host);
    host.find(byIdentifier("standing_orders_state")).pick(L10n::payment_transactions_terminated_text());
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText(L10n::payment_transactions_empty_terminated_standing_orders_info_text())));
    EXPECT_FALSE(host.exists(byText("Immobilien Seeblick AG")));
    EXPECT_EQ(api->standingOrders.count(), 1u) << "switching lists loads nothing";
}

TEST_F(StandingOrdersScreen, TheActiveListHasItsMonthsThenTheUndatedThenThePausedOnes) {
    auto model = make();
    auto host = show(model);
    clock->advance();
    answer({order("Paused dated", 901, 1), order("March rent", 40, 3), order("Undated", 25, std::nullopt),
            order("January gym", 31, 1), order("Ended", 900, 2), order("Reversed", 910, 1)},
           host);
    EXPECT_FALSE(host.exists(byIdentifier("standing_orders_empty")));
    // Offsets within one dump give the order on screen, which exists() cannot tell. Each
    // comparison below puts a month or section title before the next title or before a row that
    // belongs to it.
    const auto dump = host.dump();
    const auto january = position(dump, "January 2027");
    const auto march = position(dump, "March 2027");
    const auto never = position(dump, L10n::payment_transactions_never_text());
    const auto paused = position(dump, L10n::payment_transactions_paused_text());
    EXPECT_LT(january, position(dump, "January gym"));
    EXPECT_LT(january, march);
    EXPECT_LT(march, never);
    EXPECT_LT(never, paused);
    EXPECT_LT(paused, position(dump, "Paused dated"));
    // State 900 belongs to the terminated list and 910 to neither. After the switch Ended is found
    // under February, the month of its own date.
    for (const char* elsewhere : {"Ended", "Reversed"})
        EXPECT_FALSE(host.exists(byText(elsewhere))) << elsewhere;

    host.find(byIdentifier("standing_orders_state")).pick(L10n::payment_transactions_terminated_text());
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText("Ended")));
    EXPECT_TRUE(host.exists(byText("February 2027")));
    EXPECT_FALSE(host.exists(byText("March rent")));
}

TEST_F(StandingOrdersScreen, OnlyADeletionAfterTheScreenCameShowsTheBannerAndNothingReloads) {
    // This deletion completes before the model is made, and the loader keeps its output, as the
    // assertion below confirms. A screen that took over the loader's current value would announce
    // an old deletion.
    deletion->input = ListModel::OrderIds("PAY-before", "ORG-before");
    clock->advance();
    deletions.back()->send(std::monostate{});
    deletions.back()->send(Completion<Error>::finished());
    clock->advance();
    ASSERT_TRUE(deletion->output.value());

    auto model = make();
    auto host = show(model);
    clock->advance();
    answer({order("Immobilien Seeblick AG", 40, 1)}, host);
    EXPECT_FALSE(model->standingOrderDeleted.value())
        << "the loader's value before the screen does not count";
    EXPECT_FALSE(host.exists(byText(L10n::payment_transactions_standing_order_deleted_text())));

    // The same order is deleted twice, first with a failure. A subscription that ended with the
    // error would miss the success that follows.
    deletion->input = ListModel::OrderIds("PAY-Immobilien Seeblick AG", "ORG-Immobilien Seeblick AG");
    clock->advance();
    deletions.back()->send(Completion<Error>::failure(apiError(500, "Down")));
    clock->advance();
    host.runUntilIdle();
    EXPECT_FALSE(model->standingOrderDeleted.value()) << "a failed deletion publishes nothing";
    ASSERT_TRUE(deletion->hasError.value());

    deletion->input = ListModel::OrderIds("PAY-Immobilien Seeblick AG", "ORG-Immobilien Seeblick AG");
    clock->advance();
    deletions.back()->send(std::monostate{});
    deletions.back()->send(Completion<Error>::finished());
    clock->advance();
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText(L10n::payment_transactions_standing_order_deleted_text())))
        << "a deletion that succeeds after a failed one is confirmed all the same";
    EXPECT_EQ(api->standingOrders.count(), 1u) << "the list changes with its next load only";
    EXPECT_TRUE(host.exists(byText("Immobilien Seeblick AG")));
}

TEST_F(StandingOrdersScreen, AFailedLoadShowsItsBannerAndKeepsTheListShownBefore) {
    auto model = make();
    auto host = show(model);
    clock->advance();
    answer({order("Immobilien Seeblick AG", 40, 1)}, host);
    // The first request has been answered, so this reload sends a new one that can be failed.
    // Without the earlier success there would be no list to keep.
    model->reloadAll();
    clock->advance();
    api->standingOrders.fail(apiError(404, "Standing orders unavailable"));
    clock->advance();
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byIdentifier("standing_orders_error")));
    EXPECT_TRUE(host.exists(byText("Immobilien Seeblick AG")));
}

TEST_F(StandingOrdersScreen, TheRouteAnswersTheScreenWithItsHeaderFlushAtTheTop) {
    // Registered before the route is asked, so that its screen can be given this back-end. The
    // closure holds its own shared_ptr, which keeps the back-end alive as long as the
    // registration.
    Container::shared().register_<VeslApiPaymentsProtocol>([api = api] { return api; });
    const auto answer = PaymentsModule::response(*URL::parse("//payments/standingOrders"), {});
    ASSERT_TRUE(answer);
    const auto* view = answer->as<ModularResponse::view>();
    ASSERT_NE(view, nullptr);
    // Reads the padding of the element that carries the identifier, so the identifier has to stay
    // on the element that is padded.
    const auto headerPadding = [](TestHost& host) {
        return host.find(byIdentifier("standing_orders_state")).element().padding.top;
    };
    TestHost routed(withEnvironment(view->content));
    EXPECT_EQ(headerPadding(routed), 0) << "the route sets parentSize to 0";
    // The same view built directly is the counterpart: a header that had no padding anywhere would
    // pass the check above but fail here.
    auto model = make();
    auto plain = show(model);
    EXPECT_GT(headerPadding(plain), 0) << "without parentSize the header keeps the default padding";
}

} // namespace
} // namespace hvk
