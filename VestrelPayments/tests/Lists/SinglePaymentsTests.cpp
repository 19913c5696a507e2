// The pending and cancelled payments: what each list loads when shown, the search bar and total
// of the pending list, the hits in place of the months, the empty texts, and the banner and
// reload after a deletion on the module's deletion loader.
#include "Api/ListsPayments.h"
#include "PickerTestEnvironment.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelCore/UI/tests/FakeAccount.h"
#include "VestrelPayments/Lists/SinglePaymentsView.h"
#include "VestrelPayments/PaymentsModule.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Sources.h"
#include "reactive/Subjects.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace paymentstest;
using namespace std::chrono_literals;

// Tests the list of pending or cancelled single payments from its requests to the drawn screen,
// including totals, search, deletion and navigation. The model takes its payments from a recording
// API fake, its accounts from a loader built here, and its deletions from a provider that the
// screen receives too. All of them run on one hand-driven clock, so a test acts, advances the
// clock, lets the host run until idle and only then looks at the screen. Taps end in the shared
// navigation model, whose state holds the URL of the presented screen. Replacing the API, the
// navigation model or the deletion provider works only before the model and host that use it are
// built.
struct SinglePayments : ::testing::Test {
    PickerTestEnvironment environment;
    std::shared_ptr<TestScheduler> clock = std::make_shared<TestScheduler>();
    std::shared_ptr<ListsPayments> api = std::make_shared<ListsPayments>();
    std::shared_ptr<SinglePaymentsModel::DeletePaymentProvider> deletion;
    int accountLoads = 0;
    std::shared_ptr<NavigationModel> root = std::make_shared<NavigationModel>(clock);

    // By default a deletion succeeds at once, so writing the provider's input and advancing the
    // clock completes it.
    SinglePayments() {
        SinglePaymentsModel::DeletePaymentProvider::Configuration configuration;
        configuration.scheduler = clock;
        deletion = std::make_shared<SinglePaymentsModel::DeletePaymentProvider>(
            configuration,
            [](const SinglePaymentsModel::OrderIds&) { return Just(Void{}).setFailureType<Error>(); });
    }
    /// With `accountsAnswer` the accounts come when the test sends them, else at once and none.
    std::shared_ptr<SinglePaymentsModel>
    make(PaymentStateType kind,
         std::optional<PassthroughSubject<SinglePaymentsModel::AccountList, Error>> accountsAnswer = std::nullopt) {
        using P = SinglePaymentsModel::AccountsProvider;
        P::Configuration configuration;
        configuration.scheduler = clock;
        auto accounts = std::make_shared<P>(
            configuration, [this, accountsAnswer](const bool&) -> AnyPublisher<SinglePaymentsModel::AccountList, Error> {
                ++accountLoads;
                // The loader holds a copy of the subject while the test sends on its own. The two
                // have to share their subscribers for the accounts to arrive.
                if (accountsAnswer)
                    return *accountsAnswer;
                return Just(SinglePaymentsModel::AccountList{}).setFailureType<Error>();
            });
        return std::make_shared<SinglePaymentsModel>(kind, deletion, PaymentsLoaders{api, clock}, accounts);
    }
    // The kind is read from the model, so the screen and its model cannot disagree. The factory
    // returns the same model, which lets a test change it and see the effect on the screen.
    TestHost show(const std::shared_ptr<SinglePaymentsModel>& model) {
        return TestHost(
            AnyView(SinglePaymentsView{model->paymentStateType, deletion, [model] { return model; }})
                .environmentObject(root)
                .environmentObject(std::shared_ptr<AppCore>(&AppCore::shared(), [](AppCore*) {})));
    }
    static PaymentSummary payment(std::string id, std::string name, std::optional<Date> date) {
        PaymentSummary p;
        p.paymentId = std::move(id);
        p.orderId = "ORD";
        p.beneficiaryAddress = std::vector<std::string>{std::move(name)};
        p.executionDate = date;
        p.paymentState = {32, "READY"};
        // The amount and the order's sum differ, so a total shows which of the two was added up.
        p.amount = Amount(Decimal::parse("10.00").value(), "CHF");
        p.sumPayments = Amount(Decimal::parse("2762.40").value(), "CHF");
        return p;
    }
};

// Midnight UTC in the second half of December, with room for a day more in the same month.
const Date lateDecember = Date::fromTimeIntervalSince1970(1'766'188'800);

TEST_F(SinglePayments, EachListLoadsWhatItShowsWhenShown) {
    struct Case {
        PaymentStateType kind;
        std::size_t pending, cancelled, rebuilds;
        std::string title;
    };
    for (const auto& c :
         {Case{PaymentStateType::pending, 1, 0, 1, L10n::payment_transactions_planned_transfers_text()},
          Case{PaymentStateType::cancelled, 0, 1, 0, L10n::payment_transactions_cancelled_transfers()}}) {
        // A new fake starts its counts at zero. They include answered requests, so a fake kept
        // from the first case would spoil the numbers of the second.
        api = std::make_shared<ListsPayments>();
        accountLoads = 0;
        auto model = make(c.kind);
        auto host = show(model);
        clock->advance();
        host.runUntilIdle();
        EXPECT_EQ(api->pending.count(), c.pending);
        EXPECT_EQ(api->cancelled.count(), c.cancelled);
        EXPECT_EQ(api->indexRebuilds.count(), c.rebuilds)
            << "only the pending list rebuilds the search index";
        EXPECT_EQ(accountLoads, 1);
        EXPECT_EQ(host.exists(byIdentifier("single_payments_search")), c.kind == PaymentStateType::pending)
            << "before the first answer the pending list offers its search";
        EXPECT_EQ(host.exists(byText(L10n::generic_total())), c.kind == PaymentStateType::pending);
        // Nothing has been answered yet, and a list that is still loading must not claim to be
        // empty.
        EXPECT_FALSE(host.exists(byIdentifier("single_payments_empty")));
    }
}

TEST_F(SinglePayments, ThePendingListShowsItsTotalMonthsAndEmptyText) {
    auto model = make(PaymentStateType::pending);
    auto host = show(model);
    clock->advance();
    // Two payments of 10.00 CHF make the 20.00 checked below. One has no date, so they fall into
    // two groups: December and the one for undated payments.
    api->pending.answer(PaymentsResponse{
        {payment("1", "Immobilien Seeblick AG", lateDecember), payment("2", "Undated", std::nullopt)}});
    clock->advance();
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText("Immobilien Seeblick AG")));
    EXPECT_TRUE(host.exists(byText(L10n::payment_transactions_never_text())))
        << "an undated payment has a group of its own";
    EXPECT_TRUE(host.exists(byTextContaining("20.00"))) << "the rows' amounts, added up";
    EXPECT_FALSE(host.exists(byTextContaining("2,762.40"))) << "not an order's own sum";
    EXPECT_EQ(model->loadedGroups().size(), 2u);

    // The same model and host go on, so the empty answer has to clear what the first one drew:
    // search bar, total and rows.
    model->refresh();
    clock->advance();
    api->pending.answer(PaymentsResponse{});
    clock->advance();
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText(L10n::payment_transactions_empty_planned_transfers_info_text())));
    EXPECT_FALSE(host.exists(byIdentifier("single_payments_search")));
    EXPECT_FALSE(host.exists(byText(L10n::generic_total())));
}

TEST_F(SinglePayments, TheTotalAddsUpTheListedAmountsOnceForEachCurrency) {
    // The demo's planned payments: two payments of one order, each carrying the order's sum, a
    // payment of its own and one in euros.
    const auto paying = [](const char* id, const char* value, const char* currency, const char* orderSum) {
        auto p = payment(id, std::string("Recipient ") + id, lateDecember);
        p.amount = Amount(Decimal::parse(value).value(), currency);
        p.sumPayments = Amount(Decimal::parse(orderSum).value(), currency);
        return p;
    };
    // A payment without an amount is still listed but adds nothing, and it must not break the sum
    // of the others.
    auto withoutAmount = payment("5", "Recipient 5", lateDecember);
    withoutAmount.amount = std::nullopt;
    auto model = make(PaymentStateType::pending);
    auto host = show(model);
    clock->advance();
    api->pending.answer(PaymentsResponse{{paying("1", "2150.00", "CHF", "2762.40"),
                                          paying("2", "612.40", "CHF", "2762.40"),
                                          paying("3", "95.00", "CHF", "95.00"), withoutAmount,
                                          paying("4", "480.00", "EUR", "480.00")}});
    clock->advance();
    host.runUntilIdle();
    // The francs are 2150.00 + 612.40 + 95.00 = 2857.40. Adding the order sums instead would count
    // 2762.40 twice. The euro payment is kept apart at 480.00, and the comparison also fixes the
    // order, francs before euros.
    const std::vector<Amount> expected{Amount(Decimal::parse("2857.40").value(), "CHF"),
                                       Amount(Decimal::parse("480.00").value(), "EUR")};
    EXPECT_EQ(model->totals(), expected);
    EXPECT_TRUE(host.exists(byTextContaining("2,857.40")));
    EXPECT_TRUE(host.exists(byTextContaining("480.00")));
    EXPECT_FALSE(host.exists(byTextContaining("2,762.40")));
    EXPECT_EQ(host.findAll(byText(L10n::generic_total())).size(), 2u) << "one row per currency";
}

TEST_F(SinglePayments, AQueryShowsTheHitsInPlaceOfTheMonthsAndClearingItBringsTheListBack) {
    auto model = make(PaymentStateType::pending);
    auto host = show(model);
    clock->advance();
    api->pending.answer(PaymentsResponse{{payment("1", "Immobilien Seeblick AG", lateDecember)}});
    clock->advance();
    model->searchViewModel->searchQuery = "Zwahlen";
    // The typing pause has to pass before the query is searched. From here the screen is in search
    // mode although no answer has come.
    clock->advance(300ms);
    host.runUntilIdle();
    EXPECT_FALSE(host.exists(byText("Immobilien Seeblick AG"))) << "no results yet: only the banner section";
    EXPECT_FALSE(host.exists(byText(L10n::generic_total())));
    // The recipient differs from the one in the loaded list, so finding the name proves that the
    // row comes from the search.
    PaymentSearchEntry hit;
    hit.paymentId = "PAY-47";
    hit.orderId = "ORG-47";
    hit.beneficiaryAddress = {"Elsbeth Zwahlen"};
    hit.executionDate = lateDecember;
    hit.paymentStateId = 32;
    hit.amount = Amount(Decimal::parse("95").value(), "CHF");
    api->searches.answer(PaymentSearchResponse{{hit}});
    clock->advance();
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText("Elsbeth Zwahlen")));
    // An empty query sends no search; once the pause has passed, it ends search mode.
    model->searchViewModel->searchQuery = "";
    clock->advance(300ms);
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText("Immobilien Seeblick AG")));
    // The months return from the payments already held, so the count stays at the single first
    // load.
    EXPECT_EQ(api->pending.count(), 1u) << "without a reload";

    // The conversion keeps the state's number and leaves its text empty, since the hit supplies
    // the number alone. There is no order sum either.
    const auto row = paymentSummaryFromSearchEntry(hit);
    EXPECT_EQ(row.paymentState, (PaymentState{32, ""}));
    EXPECT_EQ(row.executionDate, lateDecember);
    EXPECT_FALSE(row.sumPayments);
}

TEST_F(SinglePayments, ASuccessfulDeletionShowsTheBannerAndReloads) {
    auto model = make(PaymentStateType::cancelled);
    auto host = show(model);
    clock->advance();
    api->cancelled.answer(PaymentsResponse{{payment("1", "Hotel", lateDecember)}});
    clock->advance();
    host.runUntilIdle();
    EXPECT_FALSE(model->paymentDeleted.value()) << "the loader's value before the screen does not count";
    // Writing the input starts the deletion. It goes to the provider itself, so the model learns
    // of the success by observing the provider and not by a call of its own.
    deletion->input = SinglePaymentsModel::OrderIds("1", "ORD");
    clock->advance();
    host.runUntilIdle();
    EXPECT_TRUE(model->paymentDeleted.value());
    EXPECT_TRUE(host.exists(byText(L10n::payment_transactions_deleted_payment_text())));
    // One load came from showing the screen and one from the deletion. The second is still
    // unanswered, so the banner does not wait for the reload.
    EXPECT_EQ(api->cancelled.count(), 2u);
    // The reload after a deletion fetches the accounts again along with the payments.
    EXPECT_EQ(accountLoads, 2);
}

TEST_F(SinglePayments, ADeletionThatSucceedsAfterAFailedOneIsConfirmed) {
    SinglePaymentsModel::DeletePaymentProvider::Configuration configuration;
    configuration.scheduler = clock;
    // Captured by reference in a provider that the fixture keeps after the test body ends, so no
    // deletion may start once this local is gone.
    int calls = 0;
    // Replaced before the model and the screen are built, because both take the provider at that
    // point and would otherwise watch the old one.
    deletion = std::make_shared<SinglePaymentsModel::DeletePaymentProvider>(
        configuration, [&calls](const SinglePaymentsModel::OrderIds&) -> AnyPublisher<Void, Error> {
            // The first call fails and later ones succeed, which gives one failed and one
            // confirmed attempt in the loop below.
            if (calls++ == 0)
                return Fail<Void>(apiError(500, "Not now"));
            return Just(Void{}).setFailureType<Error>();
        });
    auto model = make(PaymentStateType::cancelled);
    auto host = show(model);
    clock->advance();
    api->cancelled.answer(PaymentsResponse{{payment("1", "Hotel", lateDecember)}});
    clock->advance();
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The same order is sent both times: an equal input must still run the deletion again, or
        // a retry would do nothing.
        deletion->input = SinglePaymentsModel::OrderIds("1", "ORD");
        clock->advance();
        host.runUntilIdle();
    }
    EXPECT_TRUE(model->paymentDeleted.value());
    EXPECT_TRUE(host.exists(byText(L10n::payment_transactions_deleted_payment_text())));
    // The first showing and the successful second attempt make two loads; a reload after the
    // failure would make three.
    EXPECT_EQ(api->cancelled.count(), 2u) << "the failed attempt reloads nothing";
}

// A row shows the account it is paid from. Drawn before the accounts answer, each row gained that
// line afterwards and pushed the rows under it down, so a tap aimed at one landed on another: the
// rows come once the accounts have answered (or failed), whole, and stay where they were drawn.
TEST_F(SinglePayments, RowsComeWithTheirAccountsSoATapStaysOnTheRowAimedAt) {
    struct Case {
        const char* name;
        bool accountsFail;
        bool originShown;
    };
    for (const auto& c : {Case{"the accounts answer", false, true}, Case{"the accounts fail", true, false}}) {
        SCOPED_TRACE(c.name);
        api = std::make_shared<ListsPayments>();
        // A new navigation model presents nothing yet, so the detail screen opened in the first
        // case cannot satisfy the second.
        root = std::make_shared<NavigationModel>(clock);
        PassthroughSubject<SinglePaymentsModel::AccountList, Error> accountsAnswer;
        auto model = make(PaymentStateType::pending, accountsAnswer);
        auto host = show(model);
        // Starts the payments and accounts loads. The accounts loader has to be subscribed by now,
        // as a passthrough subject does not keep what was sent earlier.
        clock->advance();
        auto first = payment("1", "Immobilien Seeblick AG", lateDecember);
        // A day later but in the same month, so both rows share a group and can push each other
        // about.
        auto second = payment("2", "Hotel Bellevue", lateDecember.addingTimeInterval(86'400));
        // Both payments name the account that is sent below, so the line with its name can appear
        // once the accounts are there.
        first.debitAccountId = second.debitAccountId = "ACC-1";
        api->pending.answer(PaymentsResponse{{first, second}});
        clock->advance();
        host.runUntilIdle();
        // The payments have been answered by now; only the missing accounts hold the rows back.
        EXPECT_FALSE(host.exists(byText("Hotel Bellevue"))) << "no row before the accounts answer";

        // Either outcome releases the rows. After a failure they come without the account line, so
        // a failed accounts load does not hide the payments.
        if (c.accountsFail)
            accountsAnswer.send(Completion<Error>::failure(apiError(500, "No accounts")));
        else
            accountsAnswer.send(
                SinglePaymentsModel::AccountList{fixtures::FakeAccount::make("ACC-1", "Anna", "Haushalt")});
        clock->advance();
        host.runUntilIdle();
        const std::string origin = L10n::payment_transactions_from_sender("Haushalt");
        EXPECT_EQ(host.exists(byText(origin)), c.originShown);
        // The text is not what takes the tap, so the search climbs from it to the enclosing
        // element that does.
        const auto row = host.find(byText("Hotel Bellevue")).interactiveAncestor();
        row.tap();
        clock->advance();
        host.runUntilIdle();
        ASSERT_TRUE(root->isPresenting.value());
        // The payment id 2 proves that the tap reached the second row. The order id alone would
        // not, since both payments carry the same one.
        EXPECT_EQ(root->state.value()->url.absoluteString(),
                  "//payments/detail?isPaymentToAuthorise=false&isStandingOrder=false&orderId=ORD&paymentId=2");
    }
}

// The search bar goes with the last payment and a failed search's banner comes above the hits it
// keeps: what follows them keeps its identity, so a tap of that moment lands where it was aimed.
TEST_F(SinglePayments, ATapAsThePartAboveItComesOrGoesStillLandsOnItsTarget) {
    // The steps run in the order of the fields: reach a screen with the target, find it, change
    // what stands above it, confirm the change and check the tap's effect. The target is looked up
    // again after the change to compare identities.
    struct Case {
        const char* name;
        std::function<void(SinglePaymentsModel&, TestHost&)> toTheTarget;
        std::function<ElementRef(TestHost&)> target;
        std::function<void(TestHost&)> changes; // between the user's look and the tap
        std::function<bool(TestHost&)> changed;
        std::function<void(SinglePaymentsModel&, TestHost&)> check;
    };
    PaymentSearchEntry hit;
    hit.paymentId = "PAY-47";
    hit.orderId = "ORG-47";
    hit.beneficiaryAddress = {"Elsbeth Zwahlen"};
    hit.executionDate = lateDecember;
    hit.paymentStateId = 32;
    hit.amount = Amount(Decimal::parse("95").value(), "CHF");
    // The lambdas capture the fixture and not its current API or navigation model, so they reach
    // the ones the loop creates for their own case.
    const std::vector<Case> cases{
        {"the deletion banner's close as the search bar goes with the last payment",
         [this](SinglePaymentsModel&, TestHost& host) {
             deletion->input = SinglePaymentsModel::OrderIds("1", "ORD");
             clock->advance();
             host.runUntilIdle();
             // A failed assertion here leaves only the lambda, not the test. The reload must be
             // waiting at this point, as the change step answers it.
             ASSERT_EQ(api->pending.count(), 2u) << "the deletion reloads";
         },
         [](TestHost& host) { return host.find(byIdentifier("status_banner_close")); },
         [this](TestHost& host) {
             // The empty answer removes the last payment and with it the search bar, while the
             // deletion banner stays up.
             api->pending.answer(PaymentsResponse{});
             clock->advance();
             host.runUntilIdle();
         },
         [](TestHost& host) { return !host.exists(byIdentifier("single_payments_search")); },
         [](SinglePaymentsModel& model, TestHost& host) {
             // The tap on the close button has to lower the model's flag as well as take the
             // banner off the screen.
             EXPECT_FALSE(model.paymentDeleted.value());
             EXPECT_FALSE(host.exists(byText(L10n::payment_transactions_deleted_payment_text())));
         }},
        {"a hit as a failed search's banner comes above it",
         [this, hit](SinglePaymentsModel& model, TestHost& host) {
             model.searchViewModel->searchQuery = "Zwahlen";
             clock->advance(300ms);
             host.runUntilIdle();
             api->searches.answer(PaymentSearchResponse{{hit}});
             clock->advance();
             host.runUntilIdle();
             // A new text starts a second search. The first hit stays drawn while that search
             // runs, so the target exists before the failure.
             model.searchViewModel->searchQuery = "Zwahlen Elsbeth";
             clock->advance(300ms);
             host.runUntilIdle();
         },
         [](TestHost& host) { return host.find(byText("Elsbeth Zwahlen")).interactiveAncestor(); },
         [this](TestHost& host) {
             // The failure adds an error banner above the hit, which is kept from the first
             // answer.
             api->searches.fail(apiError(500, "Search unavailable"));
             clock->advance();
             host.runUntilIdle();
         },
         [](TestHost& host) { return host.exists(byIdentifier("single_payments_search_error")); },
         [this](SinglePaymentsModel&, TestHost&) {
             ASSERT_TRUE(root->isPresenting.value());
             // The payment id is that of the hit; the loaded list holds only payment 1, so no
             // other row could lead here.
             EXPECT_NE(root->state.value()->url.absoluteString().find("paymentId=PAY-47"), std::string::npos);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        api = std::make_shared<ListsPayments>();
        root = std::make_shared<NavigationModel>(clock);
        auto model = make(PaymentStateType::pending);
        auto host = show(model);
        clock->advance();
        api->pending.answer(PaymentsResponse{{payment("1", "Immobilien Seeblick AG", lateDecember)}});
        clock->advance();
        host.runUntilIdle();
        c.toTheTarget(*model, host);
        // This reference is taken before the change and used for the tap afterwards, like a finger
        // already on its way.
        const auto target = c.target(host);
        const auto before = target.id();

        c.changes(host);
        // Without this check a change that never happened would let the identity comparison pass
        // for nothing.
        ASSERT_TRUE(c.changed(host));
        // Looked up afresh, the target must have its old identity. A rebuilt element would have a
        // new one even if it looked the same.
        EXPECT_EQ(c.target(host).id(), before);
        // Taps the old reference and not the fresh one, so the tap succeeds only if the element
        // lived through the change.
        EXPECT_NO_THROW(target.tap()) << "the tap went nowhere";
        clock->advance();
        host.runUntilIdle();
        c.check(*model, host);
    }
}

// Both routes must resolve to a view; the route is added to the messages because the two share the
// same assertions.
TEST(SinglePaymentsRoutes, PendingAndCancelledAnswerTheScreen) {
    for (const char* route : {"//payments/pending", "//payments/cancelled"}) {
        const auto answer = PaymentsModule::response(*URL::parse(route), {});
        ASSERT_TRUE(answer) << route;
        EXPECT_NE(answer->as<ModularResponse::view>(), nullptr) << route;
    }
}

} // namespace
} // namespace hvk
