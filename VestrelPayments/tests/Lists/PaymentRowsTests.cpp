// The payment rows and the lists of them: what a row derives from its payment, the detail it
// opens and the refresh after it closes; the sections, their headers and the order of their rows.
#include "PickerTestEnvironment.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/FakeAccount.h"
#include "VestrelPayments/Lists/PaymentItem.h"
#include "VestrelPayments/Lists/PaymentItemViewModel.h"
#include "VestrelPayments/Lists/PaymentsListView.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <set>

namespace hvk {
namespace {

using fixtures::FakeAccount;

// Two days in different months, so that they differ both in sorting and in the month header.
const Date december = Date::fromTimeIntervalSince1970(1'766'188'800); // 2025-12-20
const Date january = Date::fromTimeIntervalSince1970(1'768'867'200);  // 2026-01-20

// The ids are fixed, so two calls differ in nothing but the arguments. The state's name follows
// from its number, 32 giving "STATE-32". Passing an empty optional leaves out the date or the
// address.
PaymentSummary single(std::int64_t state, std::optional<Date> date = december,
                      std::optional<std::vector<std::string>> address = std::vector<std::string>{"Meier AG",
                                                                                                 "Bern"}) {
    PaymentSummary payment;
    payment.paymentId = "PAY-1";
    payment.orderId = "ORD-1";
    payment.debitAccountId = "ACC-1";
    payment.paymentState = PaymentState{state, "STATE-" + std::to_string(state)};
    payment.executionDate = date;
    payment.beneficiaryAddress = std::move(address);
    payment.amount = Amount(Decimal::parse("12.50").value(), "CHF");
    return payment;
}

// Wraps the payment that single returns, ids included, so a standing order and a single payment
// with equal arguments differ in kind alone.
StandingOrderSummary standing(std::int64_t state, std::optional<Date> date = december) {
    return StandingOrderSummary(single(state, date), {});
}

// Has ids of its own and sets neither a date nor an address, which is why its date text is
// expected to be empty.
StandingOrderToAuthoriseSummary standingToAuthorise(std::int64_t state) {
    StandingOrderToAuthoriseSummary order;
    order.paymentId = "PAY-2";
    order.orderId = "ORD-2";
    order.paymentState = PaymentState{state, "WAITING"};
    return order;
}

// Three inputs decide: the kind of the payment, the number of its state, and whether the row
// stands in the list of payments to authorise.
TEST(PaymentRows, TheKindStateAndListGiveTitleFlagsAndColour) {
    struct Case {
        const char* what;
        AnyPaymentSummary payment;
        bool toAuthorise;
        std::string title;
        bool standingOrder, single, signatureMissing, paused;
        Color colour;
    };
    const auto secondary = ColorAssets::typographyTextSecondary();
    // State 31 shows how the inputs combine. In an ordinary list it means a missing signature, for
    // a single payment and a standing order alike. In the list to authorise that flag is off, the
    // title changes, and a single payment no longer counts as one. State 90 has no title of its
    // own and falls back to the general payment label. Colours other than the secondary one appear
    // for 280 and 33.
    const std::vector<Case> cases{
        {"reversed", single(910), false, L10n::payment_wizard_reversed_payment_title(), false, true, false,
         false, secondary},
        {"no collateral", single(280), false, L10n::payment_wizard_planned_payment_title(), false, true,
         false, false, ColorAssets::semanticNegative500()},
        {"processed", single(33), false, L10n::payment_wizard_planned_payment_title(), false, true, false,
         false, ColorAssets::semanticPositive500()},
        {"signature missing", single(31), false, L10n::payment_wizard_planned_payment_title(), false, true,
         true, false, secondary},
        {"other signature", single(30), false, L10n::payment_wizard_planned_payment_title(), false, true,
         true, false, secondary},
        {"unknown state", single(90), false, L10n::payment_wizard_payment_label(), false, true, false, false,
         secondary},
        {"to authorise", single(31), true, L10n::payment_wizard_payment_to_authorise_title(), false, false,
         false, false, secondary},
        {"standing order", standing(40), false, L10n::payment_wizard_standing_order(), true, false, false,
         false, secondary},
        {"paused standing order", standing(901), false, L10n::payment_wizard_standing_order(), true, false,
         false, true, secondary},
        {"standing order unsigned", standing(31), false, L10n::payment_wizard_standing_order(), true, false,
         true, false, secondary},
        {"standing order to authorise", standingToAuthorise(31), true,
         L10n::payment_wizard_payment_to_authorise_title(), true, false, false, false, secondary},
    };
    for (const auto& c : cases) {
        const PaymentItemViewModel model(c.payment, {}, c.toAuthorise);
        EXPECT_EQ(model.detailTitle(), c.title) << c.what;
        EXPECT_EQ(model.isStandingOrder, c.standingOrder) << c.what;
        EXPECT_EQ(model.isSinglePayment(), c.single) << c.what;
        EXPECT_EQ(model.isSignatureMissing(), c.signatureMissing) << c.what;
        EXPECT_EQ(model.isPausedStandingOrder(), c.paused) << c.what;
        EXPECT_EQ(model.stateColor(), c.colour) << c.what;
        // A standing order to authorise sets isStandingOrder but has no standing order data, so
        // code must not take the flag as proof that the optional is filled.
        EXPECT_EQ(model.standingOrder.has_value(), std::holds_alternative<StandingOrderSummary>(c.payment))
            << c.what;
    }
}

// A missing date reads differently by kind: empty for a single payment and for one to authorise,
// but the "never" text for a standing order.
TEST(PaymentRows, TheDateTextAndTheDebitAccountName) {
    paymentstest::PickerTestEnvironment environment;
    EXPECT_EQ(PaymentItemViewModel(single(32), {}, false).executionDateText(), dayMonthYearText(december));
    EXPECT_EQ(PaymentItemViewModel(single(32, std::nullopt), {}, false).executionDateText(), "");
    EXPECT_EQ(PaymentItemViewModel(standing(40, std::nullopt), {}, false).executionDateText(),
              L10n::payment_transactions_never_text());
    EXPECT_EQ(PaymentItemViewModel(standingToAuthorise(31), {}, true).executionDateText(), "");

    // ACC-10 comes first and begins with ACC-1, so a comparison by prefix would return "Sparen"
    // instead of "Haushalt".
    const std::vector accounts{FakeAccount::make("ACC-10", "Anna", "Sparen"),
                               FakeAccount::make("ACC-1", "Anna", "Haushalt")};
    EXPECT_EQ(PaymentItemViewModel(single(32), accounts, false).debitAccountCategory(), "Haushalt");
    EXPECT_EQ(
        PaymentItemViewModel(single(32), {FakeAccount::make("ACC-10", "Anna")}, false).debitAccountCategory(),
        "")
        << "ids are compared exactly";
}

// The whole address is compared as text, so the order of the parameters counts: approver,
// isPaymentToAuthorise, isStandingOrder, orderId, paymentId. The space in the name is written as
// %20.
TEST(PaymentRows, TheDetailRouteCarriesTheIdsAndFlagsSortedByName) {
    auto payment = single(31);
    payment.approvedByName = "Beat Brunner";
    EXPECT_EQ(PaymentItemViewModel(payment, {}, true).detailURL().absoluteString(),
              "//payments/detail?approver=Beat%20Brunner&isPaymentToAuthorise=true&isStandingOrder=false"
              "&orderId=ORD-1&paymentId=PAY-1");
    EXPECT_EQ(
        PaymentItemViewModel(payment, {}, false).detailURL().absoluteString(),
        "//payments/detail?isPaymentToAuthorise=false&isStandingOrder=false&orderId=ORD-1&paymentId=PAY-1")
        << "the approver goes only with a row to authorise";
    // The row has no approver name, so the parameter is left out and not sent empty, even though
    // the row is one to authorise.
    EXPECT_EQ(
        PaymentItemViewModel(standingToAuthorise(31), {}, true).detailURL().absoluteString(),
        "//payments/detail?isPaymentToAuthorise=true&isStandingOrder=true&orderId=ORD-2&paymentId=PAY-2");
}

// Both unequal pairs give the same text when simply joined: 12 and 3 as well as 1 and 23 become
// 123. A slash between the parts would not help the second pair, as both would become a//b, so the
// identity has to keep the boundary between the two ids.
TEST(PaymentRows, RowsWhoseIdsConcatenateAlikeKeepIdentitiesApart) {
    EXPECT_NE(rowIdentity(paymentRowKey("12", "3")), rowIdentity(paymentRowKey("1", "23")));
    EXPECT_NE(rowIdentity(paymentRowKey("a/", "b")), rowIdentity(paymentRowKey("a", "/b")));
    EXPECT_EQ(rowIdentity(paymentRowKey("12", "3")), rowIdentity(paymentRowKey("12", "3")));
}

// Equality of rows depends on what they show, not on the ids alone, and not on which model object
// they hold.
TEST(PaymentRows, ARowIsTheSameRowOnlyWhileItShowsThePaymentAlike) {
    const auto account = std::make_shared<const FakeAccount>("ACC-1", "Anna Muster");
    const std::vector<std::shared_ptr<const AccountProtocol>> accounts{account};
    // Each call builds a new model and a new callback, so two items can be equal only if neither
    // the model's address nor the callback is compared.
    const auto item = [&](AnyPaymentSummary payment, bool toAuthorise = false,
                          std::vector<std::shared_ptr<const AccountProtocol>> with = {}) {
        return PaymentItem{
            .updatePaymentsListView = [] {},
            .viewModel = std::make_shared<const PaymentItemViewModel>(std::move(payment), with, toAuthorise)};
    };
    // The row that the cases are measured against: state 32, the December date, an ordinary list
    // and one known account.
    const auto base = item(single(32), false, accounts);
    EXPECT_EQ(base, item(single(32), false, accounts)) << "a new model of the same payment";
    EXPECT_EQ(item(standing(40)), item(standing(40)));

    // Changes 12.50 to 12.55 and nothing else, so the ids still match those of the base row.
    auto amount = single(32);
    amount.amount = Amount(Decimal::parse("12.55").value(), "CHF");
    auto name = single(32);
    // The state's number stays 32; a new name alone makes it another row.
    name.paymentState.name = "READY";
    // The interval belongs to the standing order and not to the payment inside it, so comparing
    // the inner payments would miss this change.
    auto interval = standing(40);
    interval.standingOrderData.intervalDescription = "Monthly";
    // Each case departs from the base in one respect. The one with other accounts passes none, so
    // the debit account can no longer be named.
    struct Case {
        const char* what;
        PaymentItem other;
    } cases[] = {
        {"another amount, the ids alike", item(amount, false, accounts)},
        {"another state name", item(name, false, accounts)},
        {"another address",
         item(single(32, december, std::vector<std::string>{"Meier AG", "Thun"}), false, accounts)},
        {"another date", item(single(32, january), false, accounts)},
        {"another list", item(single(32), true, accounts)},
        {"other accounts", item(single(32))},
        {"a standing order of the payment", item(standing(32), false, accounts)},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(base == c.other) << c.what;
    EXPECT_FALSE(item(standing(40)) == item(interval)) << "another interval";
}

// A given title wins. Without one a paused standing order gets the paused header although it has a
// date, then the month of the date is used, and an undated payment falls under the "never" header.
TEST(PaymentsList, HeadersComeFromTitlePauseOrMonth) {
    paymentstest::PickerTestEnvironment environment;
    EXPECT_EQ(PaymentsListView::sectionHeader(single(32), std::string("Single")), "Single");
    EXPECT_EQ(PaymentsListView::sectionHeader(standing(901), std::nullopt),
              L10n::payment_transactions_paused_text());
    EXPECT_EQ(PaymentsListView::sectionHeader(single(32), std::nullopt), monthYearText(december));
    EXPECT_EQ(PaymentsListView::sectionHeader(single(32, std::nullopt), std::nullopt),
              L10n::payment_transactions_never_text());
    // The two empty groups disappear and the others keep their order, so the pair of 33 and 34
    // moves from position 3 to position 1.
    const auto groups = PaymentsListView::nonEmptyGroups({{}, {single(32)}, {}, {single(33), single(34)}});
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[1].size(), 2u);
}

// Gives the name that a row is sorted by in these tests, or "-" when the address is missing or has
// no lines.
std::string firstLine(const AnyPaymentSummary& row) {
    const auto& address = readPayment(row, [](const auto& p) { return p.beneficiaryAddress; });
    return address && !address->empty() ? address->front() : "-";
}

// Dates ascend, so the December rows 2 and 3 come before the January row 1 although that was given
// first. Undated rows are ordered by name.
TEST(PaymentsList, RowsOrderByDateThenByNameAndKeepTheGivenOrderOtherwise) {
    auto named = [](std::string name, std::optional<Date> date, std::string id) {
        auto p = single(32, date, std::vector<std::string>{std::move(name)});
        p.paymentId = std::move(id);
        return AnyPaymentSummary(p);
    };
    const auto sorted = PaymentsListView::sortedRows(
        {named("b", january, "1"), named("a", december, "2"), named("c", december, "3")});
    std::vector<std::string> ids;
    for (const auto& row : sorted)
        ids.push_back(readPayment(row, [](const auto& p) { return p.paymentId; }));
    EXPECT_EQ(ids, (std::vector<std::string>{"2", "3", "1"})) << "equal dates keep their order";

    // "Alpha" and "alpha" count as equal, so they stay in the order given, and "zeta" moves from
    // first to last.
    const auto byName =
        PaymentsListView::sortedRows({named("zeta", std::nullopt, "1"), named("Alpha", std::nullopt, "2"),
                                      named("alpha", std::nullopt, "3")});
    std::vector<std::string> names;
    for (const auto& row : byName)
        names.push_back(firstLine(row));
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "alpha", "zeta"}));
}

// In UTF-8 a capital Ä has a lower byte value than a small ä, so comparing bytes would put "Ärzte"
// before "äpfel". With case ignored the p and the r decide. The last pair shows that Ö sorts after
// Z and not together with O.
TEST(PaymentsList, NamesOrderWithoutRegardToTheCaseOfUmlautsAndAccents) {
    const struct {
        std::string earlier;
        std::string later;
    } cases[] = {
        {"äpfel Import", "Ärzte AG"},
        {"école privée", "Émile Muster"},
        {"Öko Strom", "übersee Handel"},
        {"Zürich Versicherung", "Ölhandel AG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.earlier + " / " + c.later);
        const AnyPaymentSummary earlier(single(32, std::nullopt, std::vector<std::string>{c.earlier}));
        const AnyPaymentSummary later(single(32, std::nullopt, std::vector<std::string>{c.later}));
        // Asked both ways round, since a comparison that answered true to both would also pass the
        // first check.
        EXPECT_TRUE(PaymentsListView::isOrderedBefore(earlier, later));
        EXPECT_FALSE(PaymentsListView::isOrderedBefore(later, earlier));
        // Given in the wrong order, because a sort that keeps equal rows in place would otherwise
        // pass without comparing anything.
        const auto sorted = PaymentsListView::sortedRows({later, earlier});
        EXPECT_EQ(firstLine(sorted.front()), c.earlier);
    }
}

TEST(PaymentsList, MixedRowsThatTheRulesCannotOrderStillSortSafely) {
    // Undated rows with a name, dated rows without one and dated rows with one: the rules order
    // some pairs both ways round. Every row must come out once.
    PaymentsListView::Group group;
    // The remainder of i by 3 picks the kind of row: 0 has a name and no date, 1 a date and no
    // name, 2 has both. So i = 0 is undated with "a", i = 1 is dated without a name and i = 2 is
    // dated with "c". The dates go back one day per step, so the dated rows start out newest
    // first.
    for (int i = 0; i < 60; ++i) {
        auto p =
            single(32,
                   i % 3 == 0 ? std::nullopt
                              : std::optional(Date::fromTimeIntervalSince1970(1'700'000'000 - i * 86'400)),
                   i % 3 == 1 ? std::nullopt
                              : std::optional(std::vector<std::string>{std::string(1, char('a' + i % 26))}));
        // A unique id per row lets the set below reveal a row that was lost or came out twice.
        p.paymentId = std::to_string(i);
        group.push_back(p);
    }
    const auto sorted = PaymentsListView::sortedRows(group);
    std::set<std::string> ids;
    for (const auto& row : sorted)
        ids.insert(readPayment(row, [](const auto& p) { return p.paymentId; }));
    // A standard sort needs a consistent comparison; with one that contradicts itself it may drop
    // or repeat rows, which would leave fewer than 60 different ids.
    EXPECT_EQ(ids.size(), group.size());
    for (std::size_t i = 1; i < sorted.size(); ++i)
        EXPECT_FALSE(PaymentsListView::isOrderedBefore(sorted[i], sorted[i - 1]) &&
                     PaymentsListView::isOrderedBefore(sorted[i - 1], sorted[i]))
            << "no pair is ordered both ways";
}

// The navigation works on the scheduler ui, so a presentation or dismissal shows its effect after
// ui has been advanced.
struct PaymentRowScreen : ::testing::Test {
    paymentstest::PickerTestEnvironment environment;
    std::shared_ptr<TestScheduler> ui = std::make_shared<TestScheduler>();
    std::shared_ptr<NavigationModel> root = std::make_shared<NavigationModel>(ui);
};

// Follows one row through opening its detail, a sheet stacked on that detail, the closing of both,
// and a later sheet that the row has nothing to do with.
TEST_F(PaymentRowScreen, ARowOpensItsDetailAndRefreshesOnceWhenItsOwnLevelCloses) {
    int refreshes = 0;
    // Belongs to the same order but has another payment id. Both rows share the callback, so if
    // both reacted to the closing the counter would reach 2.
    auto other = single(32);
    other.paymentId = "PAY-9";
    TestHost host(List({AnyView(PaymentsListView{.payments = {{single(32), other}},
                                                 .accounts = {},
                                                 .sectionTitle = std::nullopt,
                                                 .isPaymentToAuthorise = false,
                                                 .updatePaymentsListView = [&refreshes] { ++refreshes; }})})
                      .environmentObject(root));
    EXPECT_TRUE(host.exists(byText("Meier AG")));
    EXPECT_TRUE(host.exists(byText(monthYearText(december))));
    // The identifier is built from the payment id followed by the order id; swapped, it would name
    // a row that does not exist.
    host.find(byIdentifier("payment_row_" + rowIdentity(paymentRowKey("PAY-1", "ORD-1")))).tap();
    ui->advance();
    host.runUntilIdle();
    ASSERT_TRUE(root->isPresenting.value());
    EXPECT_EQ(
        root->state.value()->url.absoluteString(),
        "//payments/detail?isPaymentToAuthorise=false&isStandingOrder=false&orderId=ORD-1&paymentId=PAY-1");
    // The row's title travels as the data of the route and is not part of the address.
    EXPECT_EQ(std::any_cast<std::string>(root->state.value()->data),
              L10n::payment_wizard_planned_payment_title());

    // The window shows each level and reports when its presentation has gone.
    auto closeShown = [&](const std::shared_ptr<NavigationModel>& level) {
        // The order matters: the level is on screen, is dismissed, the scheduler carries that out,
        // and then its number is reported as gone. The host runs last so that the rows can react
        // to the report.
        level->noteOnScreen();
        level->dismiss();
        ui->advance();
        NavigationModel::presentationDidDismiss(level->number());
        host.runUntilIdle();
    };
    // A screen stacked on the detail closes first: the detail's level still presents.
    root->child()->present(*URL::parse("//payments/informationView"), {},
                           NavigationModel::NavigationType::sheet);
    ui->advance();
    // The child of root is the detail and the child of that is the sheet. Closing the sheet
    // reports a number other than the detail's, so the row keeps waiting.
    closeShown(root->child()->child());
    EXPECT_EQ(refreshes, 0);

    closeShown(root->child());
    EXPECT_EQ(refreshes, 1) << "only the row that opened the detail refreshes, once";
    // This sheet takes the place under root that the detail had, but the row did not open it, so
    // the counter has to stay at 1.
    root->present(*URL::parse("//payments/informationView"), {}, NavigationModel::NavigationType::sheet);
    ui->advance();
    closeShown(root->child());
    EXPECT_EQ(refreshes, 1) << "a level the row did not open does not refresh";
}

} // namespace
} // namespace hvk
