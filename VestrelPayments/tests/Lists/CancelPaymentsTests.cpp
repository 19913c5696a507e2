// The cancellation of an order's payments: the load at once, the body filled from the screen's
// own ids, the button that waits for the acceptance, success leading to the confirmation and
// the first error always covering the screen.
#include "Api/ListsPayments.h"
#include "PickerTestEnvironment.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/FakeAccount.h"
#include "VestrelPayments/Lists/CancelPaymentsView.h"
#include "VestrelPayments/Lists/CancelPaymentsViewModel.h"
#include "VestrelPayments/PaymentsModule.h"
#include "dispatch/TestScheduler.h"
#include "net/URLError.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using namespace paymentstest;
using fixtures::FakeAccount;

// Midnight UTC on 2025-12-28. It differs from the execution date in answer, so a request body
// shows which of the two it was filled from.
const Date orderDay = Date::fromTimeIntervalSince1970(1'766'880'000);

// The model, the navigation and the fake back-end are driven by one clock. ListsPayments records
// what was asked in cancellableRequests and cancellationRequests, and tests reply through
// cancellable for the load and cancellations for the cancellation. An advance is needed after a
// call to let the request out, and another after the reply to let it in.
struct CancelPayments : ::testing::Test {
    PickerTestEnvironment environment;
    std::shared_ptr<TestScheduler> clock = std::make_shared<TestScheduler>();
    std::shared_ptr<ListsPayments> api = std::make_shared<ListsPayments>();
    std::shared_ptr<const AccountProtocol> account = FakeAccount::make("ACC-1", "Regula", "Haushalt");

    std::shared_ptr<CancelPaymentsViewModel>
    make(std::optional<CancellablePaymentsResponse> given = std::nullopt) {
        // The model starts its load on construction, without a further call. It keeps the api that
        // is current at this moment, so a test that replaces api does so first.
        return std::make_shared<CancelPaymentsViewModel>(orderDay, "ORG-45", account, std::move(given), false,
                                                         PaymentsLoaders{api, clock});
    }
    // Account, order and date deliberately differ from those that make passes to the model, so a
    // body that copied them from the answer would fail the test. The two payments, 2150 and
    // 612.40, add up to the order's 2762.40.
    static CancellablePaymentsResponse answer(bool withAmount = true) {
        CancellablePaymentsResponse response;
        response.debitAccountId = "OTHER-ACCOUNT";
        response.orderId = "OTHER-ORDER";
        response.executionDate = Date::fromTimeIntervalSince1970(0);
        response.fingerprint = "order-print";
        // Without this the amount stays empty, which the body has to carry over as empty.
        if (withAmount)
            response.amount = Amount(Decimal::parse("2762.40").value(), "CHF");
        response.payments = {
            CancellablePaymentResponse(Amount(Decimal::parse("2150").value(), "CHF"),
                                       BeneficiaryAddress(std::string("Immobilien Seeblick AG"), std::nullopt,
                                                          std::nullopt, std::nullopt),
                                       "PAY-45", "p45"),
            CancellablePaymentResponse(Amount(Decimal::parse("612.40").value(), "CHF"),
                                       BeneficiaryAddress(std::string("Krankenkasse Alpina"), std::nullopt,
                                                          std::nullopt, std::nullopt),
                                       "PAY-46", "p46")};
        return response;
    }
};

TEST_F(CancelPayments, LoadsAtOnceAndShowsNothingGivenUntilTheAnswer) {
    auto model = make(answer());
    // Checked before the clock moves: the given response is gone as soon as the model exists, not
    // just when the answer comes.
    EXPECT_FALSE(model->cancellablePayments.value()) << "what the initializer was given is replaced";
    clock->advance();
    EXPECT_EQ(api->cancellableRequests, std::vector<std::string>{"ORG-45"});
    // With no loaded payments there is nothing to build a body from, so this must not lead to a
    // request.
    model->confirmCancellation();
    clock->advance();
    EXPECT_TRUE(api->cancellationRequests.empty()) << "a tap before the answer does nothing";
}

// The screen supplies the account, the order and the date; the answer supplies the fingerprint,
// the amount and the payments. The fingerprints are checked at both levels, the order's and that
// of a single payment.
TEST_F(CancelPayments, TheBodyCarriesTheScreensIdsAndTheAnswersPayments) {
    for (const bool withAmount : {true, false}) {
        // A new api per round makes the size check below count one request, not those of both
        // rounds.
        api = std::make_shared<ListsPayments>();
        auto model = make();
        clock->advance();
        api->cancellable.answer(answer(withAmount));
        clock->advance();
        model->cancellationAccepted = true;
        model->confirmCancellation();
        clock->advance();
        ASSERT_EQ(api->cancellationRequests.size(), 1u);
        const auto& body = api->cancellationRequests[0];
        EXPECT_EQ(body.debitAccountId, "ACC-1");
        EXPECT_EQ(body.orderId, "ORG-45");
        EXPECT_EQ(body.executionDate, orderDay);
        EXPECT_EQ(body.fingerprint, "order-print");
        EXPECT_EQ(body.amount.has_value(), withAmount);
        ASSERT_EQ(body.payments.size(), 2u);
        EXPECT_EQ(body.payments[1].fingerprint, "p46");
        // Sending the request is not enough; the flag turns once the back-end has replied.
        EXPECT_FALSE(model->paymentCancelled.value());
        api->cancellations.answer(Void{});
        clock->advance();
        EXPECT_TRUE(model->paymentCancelled.value());
    }
}

// Two failures in a row on the same model: first no connection, then an error from the back-end.
TEST_F(CancelPayments, TheFirstErrorCoversTheScreenAndAFailedCancellationKeepsTheState) {
    const Error offline{URLError{.code = URLError::Code::notConnectedToInternet}};
    auto model = make();
    clock->advance();
    api->cancellable.answer(answer());
    clock->advance();
    model->cancellationAccepted = true;
    model->confirmCancellation();
    clock->advance();
    api->cancellations.fail(offline);
    clock->advance();
    EXPECT_TRUE(model->hasError.value()) << "also a first no-connection error";
    EXPECT_FALSE(model->paymentCancelled.value());
    // The acceptance and the loaded payments survive the failure, so the cancellation can be sent
    // again without a new load, as happens below.
    EXPECT_TRUE(model->cancellationAccepted.value());
    EXPECT_TRUE(model->cancellablePayments.value());
    // Lowered by hand so that the next check can tell whether the second failure raises it again.
    model->hasError = false;
    model->confirmCancellation();
    clock->advance();
    api->cancellations.fail(apiError(500, "down"));
    clock->advance();
    EXPECT_FALSE(model->hasError.value()) << "after a no-connection error only the error changes";
}

TEST_F(CancelPayments, TheScreenWaitsForTheAcceptanceAndPresentsTheConfirmation) {
    // Shares the test's clock, so a presentation takes effect on an advance and not immediately.
    auto root = std::make_shared<NavigationModel>(clock);
    auto model = make();
    TestHost host(AnyView(CancelPaymentsView{model}).environmentObject(root));
    clock->advance();
    api->cancellable.answer(answer());
    clock->advance();
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText("Immobilien Seeblick AG")));
    EXPECT_TRUE(host.exists(byText(L10n::payments_cancellation_warning_title("Haushalt"))));
    // The payments are loaded at this point, so the missing acceptance is what keeps the button
    // disabled.
    EXPECT_FALSE(host.find(byIdentifier("cancel_payments_submit")).isEnabled());
    // The identifier sits on an element inside the switch; the toggle has to go to the control
    // around it.
    host.find(byIdentifier("cancel_payments_accept")).interactiveAncestor().toggle();
    // The button must be drawn again as enabled before it can take the tap.
    host.runUntilIdle();
    host.find(byIdentifier("cancel_payments_submit")).tap();
    clock->advance();
    api->cancellations.answer(Void{});
    clock->advance();
    // The success first changes the model, then the view reacts by asking for the confirmation,
    // and the advance that follows lets the navigation present it. Leaving out a step would read
    // the state too early.
    host.runUntilIdle();
    clock->advance();
    ASSERT_TRUE(root->state.value());
    EXPECT_EQ(root->state.value()->url, DataURL::Payment::paymentCancellationConfirmation());
    // The pointer form of any_cast yields null for data of another type where the other form
    // throws, so a wrong type ends in a readable assertion.
    const auto* shown = std::any_cast<CancellablePaymentsResponse>(&root->state.value()->data);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->payments.size(), 2u);
}

// The switch is found before the payments exist and used after they have been inserted above it.
// If the insertion gave the switch a new identity, a touch begun on the old one would be lost.
TEST_F(CancelPayments, TheSwitchTouchedAsTheAffectedPaymentsComeAboveItStillTakesTheTouch) {
    auto model = make();
    TestHost host(
        AnyView(CancelPaymentsView{model}).environmentObject(std::make_shared<NavigationModel>(clock)));
    clock->advance();
    host.runUntilIdle();
    const auto toggle = host.find(byIdentifier("cancel_payments_accept")).interactiveAncestor();
    const auto before = toggle.id();

    api->cancellable.answer(answer());
    clock->advance();
    host.runUntilIdle();
    ASSERT_TRUE(host.exists(byText("Immobilien Seeblick AG")));
    EXPECT_EQ(host.find(byIdentifier("cancel_payments_accept")).interactiveAncestor().id(), before);
    // Uses the handle taken before the answer, not a newly found one; finding it again would not
    // prove that the touch survives.
    toggle.toggle();
    host.runUntilIdle();
    EXPECT_TRUE(model->cancellationAccepted.value());
}

// A route opens when the data has the type it expects; the address alone, or data of another type,
// gives no screen.
TEST(CancelPaymentsRoutes, OnlyTheirOwnDataOpensTheScreens) {
    const auto account = FakeAccount::make("ACC-1", "Regula");
    const auto order = *URL::parse("//payments/cancelPaymentOrder");
    EXPECT_FALSE(PaymentsModule::response(order, {}));
    EXPECT_FALSE(PaymentsModule::response(order, std::string("ORG-45")));
    // The order id may come as an optional or as a plain string. These make two different tuple
    // types, so the route has to recognise both.
    EXPECT_TRUE(PaymentsModule::response(
        order, std::make_tuple(orderDay, std::optional<std::string>("ORG-45"), account)));
    EXPECT_TRUE(PaymentsModule::response(order, std::make_tuple(orderDay, std::string("ORG-45"), account)));
    const auto confirmation = *URL::parse("//payments/paymentCancellationConfirmation");
    EXPECT_FALSE(PaymentsModule::response(confirmation, {}));
    // An empty response is enough, since the type of the data decides and not its content.
    EXPECT_TRUE(PaymentsModule::response(confirmation, CancellablePaymentsResponse{}));
}

} // namespace
} // namespace hvk
