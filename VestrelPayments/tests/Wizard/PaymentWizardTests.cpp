// The payment wizard's screen in the test host over its view model, with accounts and payment
// defaults from fakes: which screen a payment kind gets, which rows its form shows and when they
// are editable, the note fields' character set and limits, the further options per kind, the
// submit button's rules and the defaults' debit account.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/TransactionSigningUseCase.h"
#include "VestrelCore/Scanner/ScanResults.h"
#include "VestrelCore/UI/AmountFormatter.h"
#include "VestrelCore/UI/MainQueueScheduler.h"
#include "VestrelCore/UI/tests/FakeAccount.h"
#include "VestrelPayments/PaymentsModule.h"
#include "VestrelPayments/Wizard/AccountTransferEntryRoute.h"
#include "VestrelPayments/Wizard/ExistingOrderRoute.h"
#include "VestrelPayments/Wizard/PaymentWizard.h"
#include "VestrelPayments/Wizard/PaymentWizardViewModel.h"
#include "VestrelPayments/tests/Api/ControllablePayments.h"
#include "VestrelPayments/tests/Api/PaymentsTestDoubles.h"
#include "VestrelPayments/tests/PickerTestEnvironment.h"
#include "VestrelPayments/tests/Recipients/RecipientTestSupport.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Sources.h"
#include "reactive/Subjects.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk {
namespace {

using Model = PaymentWizardViewModel;

// Rights that account() hands on to the fake. The defaults let an account debit and credit
// transfers and debit payments, without viewing salary bookings, so a test names just the right it
// changes, as in {.debitPayment = false}.
struct Permissions {
    bool debitTransfer = true;
    bool creditTransfer = true;
    bool debitPayment = true;
    bool salary = false;
};

// Builds a fake account whose name follows from its id: account("A") is named "Account A", belongs
// to Anna and holds 100 CHF. Tests tell accounts apart by id, and two calls with the same id give
// two separate objects.
Model::Account account(std::string id, std::string owner = "Anna", std::string currency = "CHF",
                       Permissions permissions = {}) {
    // The name is made before the call below because that call moves the id away; read afterwards,
    // the id would have no dependable content.
    auto name = "Account " + id;
    return fixtures::FakeAccount::make(std::move(id), std::move(owner), std::move(name), std::nullopt,
                                       Amount(Decimal(100), std::move(currency)), std::nullopt,
                                       {.canDebitAccountTransfer = permissions.debitTransfer,
                                        .canCreditAccountTransfer = permissions.creditTransfer,
                                        .canDebitPayment = permissions.debitPayment,
                                        .viewSalaryBooking = permissions.salary});
}

// Payments client that answers the defaults request and leaves every other call to
// UnexpectedPayments. The defaults are read when the request is made, so a test may still change
// them after the fixture is built, as long as the wizard has not asked yet.
struct DefaultsOnly : paymentstest::UnexpectedPayments {
    PaymentDefaultsResponse defaults;
    AnyPublisher<PaymentDefaultsResponse, Error> getPaymentDefaults(bool) const override { return Just(defaults).setFailureType<Error>(); }
};

/// The row background the list gives the element with `identifier`: the nearest one set on it or
/// on what holds it (none when nothing sets one).
std::optional<std::string> rowBackgroundOf(const Element& from, const std::string& identifier,
                                           std::optional<std::string> inherited = std::nullopt) {
    // The inherited value is a by-value parameter, so a background set here reaches this element
    // and its descendants but not its siblings. The deeper setting replaces the one from further
    // out.
    if (const auto* background = from.attribute("rowBackground"))
        inherited = *background;
    // An element that is present without a background answers "none", which keeps it apart from
    // the empty optional of an element that is not in the tree. Callers can therefore assert
    // presence first and compare the value afterwards.
    if (from.accessibilityIdentifier == identifier)
        return inherited ? inherited : std::optional<std::string>("none");
    // Depth first in child order, so the first element with the identifier decides if several
    // carry it.
    for (const auto& child : from.children)
        if (auto found = rowBackgroundOf(child, identifier, inherited))
            return found;
    // Nothing in this subtree matched; the caller one level up goes on with its next child.
    return std::nullopt;
}

// Common ground of the screen tests. makeModel builds the view model over fakes, screen wraps it
// in the environment it reads, and settle lets scheduled work and rendering finish. Each test gets
// a fresh fixture, so changes to the payments defaults or the navigation do not leak into the next
// one.
class PaymentWizardScreen : public ::testing::Test {
protected:
    // Declared first, so it is constructed before the other members and destroyed after them.
    paymentstest::PickerTestEnvironment environment;

    // The kind goes into the recipient form's model rather than into the wizard's own, which takes
    // it from there. Accounts and profile answer at once through Just; tests that need a late
    // answer set up their services themselves or use makeInstantCapableModel.
    std::shared_ptr<Model> makeModel(std::optional<PaymentType> kind, Model::Accounts accounts,
                                     contract::TenantOrderedFirst first = contract::TenantOrderedFirst::debit) {
        Model::Services services;
        // The list is captured by value because the loader may run after makeModel has returned
        // and its parameter is gone.
        services.accounts = [accounts] { return Just(accounts).setFailureType<Error>(); };
        services.profile = [first] {
            contract::ProfileParameters profile;
            profile.tenantOrderedFirst = first;
            return Just(profile).setFailureType<Error>();
        };
        // The pointer is shared with the fixture, so defaults changed through the fixture later on
        // are the ones the model gets when it asks.
        services.payments = payments;
        // Model and screen run on the same test scheduler; with two, settle would advance one and
        // leave the other's work waiting.
        services.scheduler = ui;
        return std::make_shared<Model>(std::make_shared<RecipientFormViewModel>(kind),
                                       std::make_shared<StandingOrdersViewModel>(), services);
    }

    /// A domestic payment to a recipient that takes instant payments, the contract's answer still to
    /// come through `profile`.
    std::shared_ptr<Model> makeInstantCapableModel(PassthroughSubject<contract::ProfileParameters, Error>& profile,
                                                   std::shared_ptr<const VeslApiPaymentsProtocol> client) {
        // The recipient is complete enough for the instant offer by itself: an account number, the
        // domestic kind and the instant flag. What is left open is the profile's actInstPayment,
        // which the test sends when it wants.
        Recipient listed;
        listed.accountNumber = "CH9300762011623852957";
        listed.paymentType = PaymentType::domestic;
        listed.instantPaymentAvailable = true;
        Model::Services services;
        services.accounts = [] { return Just(Model::Accounts{account("A")}).setFailureType<Error>(); };
        // The closure keeps a copy of the subject, while the test sends on its own object. The
        // tests rely on both reaching the same subscribers.
        services.profile = [profile] { return AnyPublisher<contract::ProfileParameters, Error>(profile); };
        // The client is a parameter, unlike in makeModel, so a test can pass one that records
        // submissions.
        services.payments = std::move(client);
        services.scheduler = ui;
        return std::make_shared<Model>(std::make_shared<RecipientFormViewModel>(listed),
                                       std::make_shared<StandingOrdersViewModel>(), services);
    }

    // The wizard's factory returns the model the test holds, so the test can set its properties
    // directly and watch the screen follow. The navigation is read at this call: a test that swaps
    // the fixture's navigation has to do so before calling screen.
    AnyView screen(std::shared_ptr<Model> model) {
        return NavigationStack(AnyView(PaymentWizard{[model] { return model; }}))
            .environmentObject(core)
            .environmentObject(navigation)
            .environment<MainQueueSchedulerKey>(ui);
    }

    // Relies on the amount being the first text field in the tree; a text field placed above it
    // would be picked up instead. The lookup runs afresh on every call, so the result belongs to
    // the tree as last rendered.
    static ElementRef amountField(TestHost& host) { return host.findAll(byKind(ElementKind::textField)).front(); }

    // Scheduler and host take turns because work on one side can queue work on the other: a
    // delivered value causes a render, and a render can start a load. Ten rounds cover such chains
    // while keeping the loop finite. Call it after each change and before looking at the screen.
    void settle(TestHost& host) {
        for (int i = 0; i < 10; ++i) {
            ui->advance();
            host.runUntilIdle();
        }
    }

    // Payments default to account B and account transfers to C. The ids differ so that a test can
    // tell which of the two was used, and a test that lists an account "C" for a transfer gets it
    // as debit account without choosing it.
    std::shared_ptr<DefaultsOnly> payments = [] {
        auto made = std::make_shared<DefaultsOnly>();
        made->defaults.defaultValues.paymentsDefaultDebitAccountId = "B";
        made->defaults.defaultValues.accountTransferDefaultDebitAccountId = "C";
        return made;
    }();
    // Must stand before core and navigation: members are initialised in declaration order, and
    // both take this scheduler in their initialisers.
    std::shared_ptr<TestScheduler> ui = std::make_shared<TestScheduler>();
    std::shared_ptr<AppCore> core = std::make_shared<AppCore>(ui);
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>(ui);
};

TEST_F(PaymentWizardScreen, KindsTheWizardDoesNotEnterGetOnlyTheFeatureNotAvailableScreen) {
    struct Case {
        PaymentType kind;
        bool form;
    };
    using enum PaymentType;
    // Four kinds get the form and five do not. The orange slip counts among the four although its
    // form is read only, which the next test looks at.
    for (const auto& c : std::vector<Case>{{accountTransfer, true}, {domestic, true}, {international, true},
                                           {orangePaymentSlip, true}, {qrPaymentSlip, false},
                                           {redPaymentSlip, false}, {postalPayment, false}, {ipi, false},
                                           {dvvInvestment, false}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        TestHost host(screen(makeModel(c.kind, {account("A")})));
        settle(host);
        // The two screens exclude each other: the identifier and the text of the notice have to be
        // there exactly when the further options row, taken as the sign of the form, is not.
        EXPECT_EQ(host.exists(byIdentifier("payment_wizard_not_available")), !c.form);
        EXPECT_EQ(host.exists(byText(L10n::payment_wizard_unsupported_payment_e_banking())), !c.form);
        EXPECT_EQ(host.exists(byText(L10n::payment_wizard_other_options())), c.form);
    }
}

// One line of the table per kind that has a form. Each flag is compared with the presence of a
// row, so a row that shows up where it does not belong fails as well as a missing one.
TEST_F(PaymentWizardScreen, EachKindShowsItsRowsAndTheOrangeSlipIsReadOnlyWithoutSubmit) {
    struct Case {
        PaymentType kind;
        bool creditPlaceholder, bankCharges, recipientNote, submit, orangeBanner, amountEditable;
    };
    using enum PaymentType;
    for (const auto& c : std::vector<Case>{{accountTransfer, true, false, true, true, false, true},
                                           {domestic, false, false, true, true, false, true},
                                           {international, false, true, true, true, false, true},
                                           {orangePaymentSlip, false, false, false, false, true, false}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        TestHost host(screen(makeModel(c.kind, {account("A"), account("B")})));
        settle(host);
        EXPECT_EQ(host.exists(byText(L10n::payment_wizard_choose_receiving_account())), c.creditPlaceholder);
        // The recipient row is the exact opposite of the receiving account placeholder: an account
        // transfer goes to one of the user's accounts, the other kinds to a recipient.
        EXPECT_EQ(host.exists(byIdentifier("payment_wizard_recipient_row")), !c.creditPlaceholder);
        EXPECT_EQ(host.exists(byIdentifier("payment_wizard_bank_charges")), c.bankCharges);
        EXPECT_EQ(host.exists(byIdentifier("payment_wizard_recipient_note")), c.recipientNote);
        EXPECT_EQ(host.exists(byIdentifier("payment_wizard_submit")), c.submit);
        EXPECT_EQ(host.exists(byText(L10n::payment_wizard_orange_payment_not_supported())), c.orangeBanner);
        // The identifier belongs to the editable field, so a read-only amount shows as its
        // absence: for the orange slip nothing carries it.
        EXPECT_EQ(host.exists(byIdentifier("payment_wizard_amount_field")), c.amountEditable);
    }
}

TEST_F(PaymentWizardScreen, TheContractDecidesWhichAccountSectionComesFirst) {
    // Both orders are run, since a wizard with a fixed order would pass one of them.
    for (const auto first : {contract::TenantOrderedFirst::credit, contract::TenantOrderedFirst::debit}) {
        TestHost host(screen(makeModel(PaymentType::accountTransfer, {account("A")}, first)));
        settle(host);
        // The position in the dumped text stands for the position on the screen: the section title
        // found earlier is the one further up.
        const auto tree = host.dump();
        const auto debit = tree.find(L10n::payment_wizard_money_comes_from());
        const auto credit = tree.find(L10n::payment_wizard_payment_goes_to());
        // A title that is not found gives npos, the largest position there is, and would pass for
        // a section further down. Both must be found before the comparison means anything.
        ASSERT_NE(debit, std::string::npos);
        ASSERT_NE(credit, std::string::npos);
        EXPECT_EQ(credit < debit, first == contract::TenantOrderedFirst::credit);
    }
}

// The account rows lie on the list like the rows around them: the same row background as the
// amount and execution rows, whichever kind shows them, editable or read only.
TEST_F(PaymentWizardScreen, TheAccountRowsHaveTheBackgroundOfTheRowsAroundThem) {
    struct Case {
        const char* name;
        PaymentType kind;
        std::vector<std::string> rows;
    };
    using enum PaymentType;
    // The credit row is listed for the account transfer alone, because the other two kinds show a
    // recipient in its place.
    const std::vector<Case> cases{
        {"account transfer", accountTransfer, {"payment_wizard_debit_row", "payment_wizard_credit_row"}},
        {"domestic payment", domestic, {"payment_wizard_debit_row"}},
        {"orange slip, read only", orangePaymentSlip, {"payment_wizard_debit_row"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost host(screen(makeModel(c.kind, {account("A"), account("B")})));
        settle(host);
        // The execution date row is the yardstick, as it is present for all three kinds. The
        // assertion below must come before the value is read through the optional.
        const auto neighbour = rowBackgroundOf(host.tree(), "payment_wizard_execution_date");
        ASSERT_TRUE(neighbour) << host.dump();
        // Pins the yardstick to a real background. Without it, rows that all answer "none" would
        // agree with each other and pass.
        EXPECT_EQ(*neighbour, "backgroundSurface");
        for (const auto& row : c.rows) {
            SCOPED_TRACE(row);
            const auto background = rowBackgroundOf(host.tree(), row);
            // An empty optional means the row is missing altogether; the dump then shows what was
            // rendered instead.
            ASSERT_TRUE(background) << host.dump();
            EXPECT_EQ(*background, *neighbour);
        }
    }
}

// Runs with the fixture's defaults, B for payments and C for transfers, and checks which account
// the model has chosen once the loads are done.
TEST_F(PaymentWizardScreen, TheDefaultsChooseTheDebitAccountOfTheKindAmongThoseThatMayBeDebited) {
    struct Case {
        PaymentType kind;
        Model::Accounts accounts;
        std::optional<std::string> debited;
    };
    // One right is taken away at a time, and it is the one that counts for the case's kind:
    // payments look at debitPayment, transfers at debitTransfer.
    const Permissions noPayments{.debitPayment = false};
    const Permissions noTransfers{.debitTransfer = false};
    using enum PaymentType;
    // With A, B and C all allowed, a domestic payment takes B and a transfer takes C. In the
    // fourth case the default C may not be debited for transfers, so A, the first that may, is
    // taken. Without accounts nothing is chosen.
    for (const auto& c : std::vector<Case>{
             {domestic, {account("A"), account("B"), account("C")}, "B"},
             {accountTransfer, {account("A"), account("B"), account("C")}, "C"},
             // The default account may not pay: the first one that may.
             {domestic, {account("A", "Anna", "CHF", noPayments), account("B", "Anna", "CHF", noPayments),
                         account("C")}, "C"},
             {accountTransfer, {account("A"), account("C", "Anna", "CHF", noTransfers)}, "A"},
             {international, {}, std::nullopt}}) {
        auto model = makeModel(c.kind, c.accounts);
        TestHost host(screen(model));
        settle(host);
        // The property holds a pointer that is empty when no account was chosen, so it is tested
        // before the id is read.
        const auto& from = model->fromAccount.get();
        EXPECT_EQ(from ? std::optional<std::string>(from->id()) : std::nullopt, c.debited);
        // Checked in every case, the one without accounts included: an empty list must end the
        // loading state just as a full one does.
        EXPECT_FALSE(model->isLoading.get()) << "every load has finished";
    }
}

// The proposal comes after the first render, so the banner's text has to be worked out again from
// the account offered by then.
TEST_F(PaymentWizardScreen, TheOfferOfAnAccountInTheCurrencyNamesTheAccountItOffers) {
    // Declared before the services, the model and the host, so it outlives the lambda below that
    // captures it by reference.
    PassthroughSubject<CurrencyEligibleAccountsResponse, Error> proposal;
    Model::Services services;
    // A is in euros and B in francs, with different owners. The owner's name in the banner
    // therefore shows which account was meant.
    services.accounts = [] {
        return Just(Model::Accounts{account("A", "Anna", "EUR"), account("B", "Bea Offered")}).setFailureType<Error>();
    };
    services.profile = [] { return Just(contract::ProfileParameters{}).setFailureType<Error>(); };
    services.currencyAccounts = [&proposal](const std::string&) {
        return AnyPublisher<CurrencyEligibleAccountsResponse, Error>(proposal);
    };
    // The fixture's default B is already in francs and would give no mismatch; A brings one about.
    payments->defaults.defaultValues.paymentsDefaultDebitAccountId = "A"; // in euro, the payment in francs
    services.payments = payments;
    services.scheduler = ui;
    auto model = std::make_shared<Model>(std::make_shared<RecipientFormViewModel>(PaymentType::domestic),
                                         std::make_shared<StandingOrdersViewModel>(), services);
    TestHost host(screen(model));
    settle(host);
    // The mismatch alone does not raise the banner: without an account to offer there is nothing
    // to propose.
    ASSERT_FALSE(model->showCurrencyMismatchInfoBanner.get());

    // The answer carries ids only. The model has to find B among the loaded accounts to have an
    // owner and an account number for the banner.
    proposal.send(CurrencyEligibleAccountsResponse{{"B"}});
    settle(host);
    ASSERT_TRUE(model->showCurrencyMismatchInfoBanner.get());
    // Must hold before the pointer is read on the next line.
    ASSERT_TRUE(model->adjustedDebitAccount);
    const auto& offered = *model->adjustedDebitAccount;
    // The expected text is built from the offered account's own fields, so the check follows the
    // fake if its account number changes.
    EXPECT_TRUE(host.exists(byText(L10n::payment_wizard_adjust_debit_account_description(
        offered.accountOwnerName(), "CHF", offered.accountNumber()))))
        << "the banner names the offered account, not the none of the render before";
}

TEST_F(PaymentWizardScreen, TheSubmitButtonFollowsTheAccountsAndTheAmount) {
    // C is the default debit account for transfers, so the debit side is filled and the credit
    // side is what is missing at first.
    auto model = makeModel(PaymentType::accountTransfer, {account("A"), account("C")});
    TestHost host(screen(model));
    settle(host);
    // Looks the button up anew on each call, so every check reads the state after the latest
    // settle.
    const auto submit = [&] { return host.find(byIdentifier("payment_wizard_submit")); };
    EXPECT_FALSE(submit().isEnabled()) << "no credit account";
    model->toAccount = model->fromAccount.get();
    settle(host);
    EXPECT_FALSE(submit().isEnabled()) << "the same account on both sides";
    // A differs from the debit account C, which leaves the amount as the last thing missing.
    model->toAccount = account("A");
    amountField(host).focus();
    // Typed as 1234.5; the grouping and the second decimal come when focus leaves, which gives
    // 1,234.50.
    amountField(host).type("1234.5");
    settle(host);
    amountField(host).focus(false);
    settle(host);
    EXPECT_TRUE(submit().isEnabled());
    EXPECT_EQ(model->amountFormatter.get()->value.get(), "1,234.50") << "formatted when the field is left";
    amountField(host).focus();
    // Clearing the amount has to switch the button off again: the state follows the entries both
    // ways and is not kept once reached.
    amountField(host).clear();
    settle(host);
    EXPECT_FALSE(submit().isEnabled()) << "no amount";

    // A domestic payment needs its recipient, which the recipient form fills before the wizard
    // opens.
    auto empty = makeModel(PaymentType::domestic, {account("A")});
    TestHost without(screen(empty));
    settle(without);
    // The amount is entered here so that the missing recipient is the one reason left for the
    // disabled button.
    amountField(without).focus();
    amountField(without).type("5");
    settle(without);
    EXPECT_FALSE(without.find(byIdentifier("payment_wizard_submit")).isEnabled());

    auto domestic = makeModel(PaymentType::domestic, {account("A")});
    // The recipient's parts are filled before the screen is made, as they would be after the
    // recipient form. The counterpart above differs in just this, so the enabled button below is
    // owed to the recipient.
    auto& recipient = *domestic->recipientViewModel.get();
    recipient.recipientAddressViewModel.get()->address = Address("Anna Muster", "Weg", "1", "3000", "Bern", "CH", false);
    // The bank of the account, as the recipient form's look-up gives it.
    recipient.intermediaryBank = std::vector<std::string>{"UBS Switzerland AG"};
    recipient.beneficiaryAccountViewModel.get()->accountNumber = "CH9300762011623852957";
    TestHost other(screen(domestic));
    settle(other);
    amountField(other).focus();
    amountField(other).type("5");
    settle(other);
    EXPECT_TRUE(other.find(byIdentifier("payment_wizard_submit")).isEnabled());
}

// The page shows the text each edit answers: the text as typed, so later keys land on it; a
// text that reads as no amount stays under the banner that says why, with the button off; and
// leaving commits what the field shows.
TEST_F(PaymentWizardScreen, TheAmountFieldAnswersEveryEditWithTheFormattersText) {
    using enum NumberProblem;
    // One edit of the field: the characters from start up to but not including end are replaced.
    // Text, caret and problem are what the formatter must answer; a line that gives no problem
    // expects none.
    struct Edit {
        std::size_t start, end;
        std::string replacement;
        bool pasted;
        std::string text;
        std::size_t caret;
        std::optional<NumberProblem> problem = std::nullopt;
    };
    // The edits build on each other, so start and end refer to the text the line before left;
    // inserting or moving a line shifts those after it. Deleting 4 to 5 in "1,234.50" first gives
    // "1,23.50" with the caret at 4; the grouping goes, leaving "123.50" and the caret at 3. A
    // comma typed by the user into "123.50" stays and is reported as a separator.
    const std::vector<Edit> edits = {
        {0, 0, "12", false, "12", 2},
        {2, 2, "a", false, "12a", 3, notDigits},
        {2, 3, "", false, "12", 2},
        {2, 2, "3", false, "123", 3},
        {3, 3, "e", false, "123e", 4, exponent},
        {0, 4, "", false, "", 0},
        {0, 0, "12.3456", true, "12.3456", 7, tooManyDecimals},
        {0, 7, "250.5", true, "250.5", 5},
        {0, 5, "CHF 1,234.50", true, "CHF 1,234.50", 12},
        {0, 12, "-50", true, "-50", 3, sign},
        // A digit typed or deleted inside a grouped amount: its grouping goes with it.
        {0, 3, "1,234.50", true, "1,234.50", 8},
        {2, 2, "5", false, "15234.50", 2},
        {0, 8, "1,234.50", true, "1,234.50", 8},
        {4, 5, "", false, "123.50", 3},
        {1, 1, ",", false, "1,23.50", 2, separator},
        {0, 7, "1234.5", true, "1234.5", 6},
        {6, 6, "0", false, "1234.50", 7},
    };
    auto model = makeModel(PaymentType::accountTransfer, {account("A"), account("C")});
    model->toAccount = account("C");
    TestHost host(screen(model));
    settle(host);
    amountField(host).focus();
    for (const auto& e : edits) {
        // Start, end and the pasted flag go straight to the field, so the test controls exactly
        // which characters are replaced. The answer is optional and asserted before it is read.
        const auto answer = amountField(host).edit(e.start, e.end, e.replacement, e.pasted);
        settle(host);
        ASSERT_TRUE(answer.has_value()) << e.replacement;
        EXPECT_EQ(answer->text, e.text) << e.replacement;
        EXPECT_EQ(answer->caret, e.caret) << e.replacement;
        EXPECT_EQ(amountField(host).value(), e.text) << e.replacement;
        // Formatter and field must hold the same text after every step; otherwise the next edit's
        // positions would refer to different strings.
        EXPECT_EQ(model->amountFormatter.get()->value.get(), amountField(host).value()) << e.replacement;
        EXPECT_EQ(model->amountFormatter.get()->inputProblem.get(), e.problem) << e.replacement;
        if (e.problem) {
            // A problem and an amount exclude each other: a text that cannot be read leaves no
            // older amount behind.
            EXPECT_FALSE(model->amountFormatter.get()->amount.get()) << e.replacement;
            // The 2 is the number of decimals the franc takes, which the message about too many
            // decimals names.
            EXPECT_TRUE(host.exists(byText(numberProblemMessage(*e.problem, 2)))) << e.replacement;
            EXPECT_FALSE(host.find(byIdentifier("payment_wizard_submit")).isEnabled()) << e.replacement;
        }
    }
    // The last edit left "1234.50", which the formatter takes as typed. Leaving the field groups
    // it to "1,234.50".
    amountField(host).focus(false);
    settle(host);
    EXPECT_EQ(amountField(host).value(), "1,234.50");
    ASSERT_TRUE(model->amountFormatter.get()->amount.get());
    EXPECT_EQ(*model->amountFormatter.get()->amount.get(), Decimal::parse("1234.5").value());
}

// The amount field is spoken as the amount typed, not as the one it was made with.
TEST_F(PaymentWizardScreen, TheAmountFieldIsSpokenAsTheAmountTyped) {
    auto model = makeModel(PaymentType::accountTransfer, {account("A"), account("C")});
    TestHost host(screen(model));
    settle(host);
    // The expected label is put together from two texts: the amount, and the number of decimal
    // places, two for the franc.
    const auto spoken = [](const char* amount) {
        return L10n::generic_amount_voice(amount) + " " +
               L10n::payment_wizard_amount_voice_over_decimal_places_plural(2);
    };
    EXPECT_EQ(amountField(host).accessibilityLabel(), spoken("0"));
    amountField(host).focus();
    amountField(host).type("250.5");
    settle(host);
    EXPECT_EQ(amountField(host).accessibilityLabel(), spoken("250.5"));
    amountField(host).focus(false);
    settle(host);
    // Leaving the field formats what it shows, but the label keeps the amount in its plain form.
    EXPECT_EQ(amountField(host).accessibilityLabel(), spoken("250.5"));
}

TEST_F(PaymentWizardScreen, CancelAsksBeforeEntriesAreThrownAway) {
    // The identifier may sit on the label inside the button, so the tap goes to the nearest
    // ancestor that reacts to one.
    const auto cancel = [](TestHost& host) {
        host.find(byIdentifier("payment_wizard_cancel")).interactiveAncestor().tap();
    };
    const auto question = [](TestHost& host) {
        return host.exists(byText(L10n::payment_wizard_discard_dialog_title()));
    };

    // A domestic payment whose kind is set and nothing else: the kind and the debit account chosen
    // by default do not count as entries.
    auto untouched = makeModel(PaymentType::domestic, {account("A")});
    TestHost empty(screen(untouched));
    settle(empty);
    cancel(empty);
    settle(empty);
    EXPECT_FALSE(question(empty)) << "nothing entered: nothing to ask";
    EXPECT_TRUE(untouched->shouldDismiss.get());

    // Every entry is enough by itself to bring the question. Some are typed through the host and
    // others set on the model, so each function gets both and uses the one it needs.
    const std::vector<std::pair<const char*, std::function<void(Model&, TestHost&)>>> entries{
        {"an amount typed",
         [](Model&, TestHost& host) {
             amountField(host).focus();
             amountField(host).type("250");
         }},
        {"an amount typed that reads as none",
         [](Model&, TestHost& host) {
             // The text "25a" gives no amount, so this case fails if the wizard looks at the
             // amount alone to decide whether something was entered.
             amountField(host).focus();
             amountField(host).type("25a");
         }},
        {"a message to the recipient",
         [](Model& model, TestHost&) { model.recipientNote = "Rechnung 4711"; }},
        {"a bill's data",
         [](Model& model, TestHost&) { model.recipientViewModel.get()->isScannedQRBill = true; }},
    };
    for (const auto& [name, enter] : entries) {
        SCOPED_TRACE(name);
        // A new model and host per entry, because the last step of each round dismisses the
        // wizard.
        auto model = makeModel(PaymentType::domestic, {account("A")});
        TestHost host(screen(model));
        settle(host);
        enter(*model, host);
        settle(host);
        cancel(host);
        settle(host);
        ASSERT_TRUE(question(host));
        EXPECT_FALSE(model->shouldDismiss.get()) << "still open while the question stands";
        // Kind and text are both matched: the text alone could also fit the wizard's own cancel
        // button behind the question.
        host.find(byKind(ElementKind::alertButton) && byText(L10n::generic_cancel())).tap();
        settle(host);
        EXPECT_FALSE(model->shouldDismiss.get()) << "kept";
        EXPECT_FALSE(question(host));
        // The question must come again after it was declined once; declining keeps the entries and
        // does not count as having been asked.
        cancel(host);
        settle(host);
        host.find(byKind(ElementKind::alertButton) && byText(L10n::payment_wizard_discard_dialog_confirm_button()))
            .tap();
        settle(host);
        EXPECT_TRUE(model->shouldDismiss.get()) << "thrown away when the user says so";
    }
}

// Characters are replaced first and the length is checked on the result. The limit therefore
// applies to what would be stored, not to what was typed.
TEST_F(PaymentWizardScreen, NotesKeepThePaymentCharacterSetAndTheirLimitAfterReplacement) {
    auto model = makeModel(PaymentType::domestic, {account("A")});
    TestHost host(screen(model));
    settle(host);
    // The user's own note is found by its label, while the note to the recipient is taken as the
    // last text field of the form. A field added below it would break that lookup.
    const auto note = [&] { return host.find(byKind(ElementKind::textField) && byLabel(L10n::payment_wizard_note_optional())); };
    const auto recipientNote = [&] { return host.findAll(byKind(ElementKind::textField)).back(); };

    // The ü becomes ue, ß becomes ss and the euro sign EUR, while the exclamation mark is dropped:
    // nine typed characters end up as twelve.
    note().type("Grüße €5!");
    settle(host);
    EXPECT_EQ(model->note.get(), "Gruesse EUR5");

    // 35 characters at most: a replacement that would carry the note past it is refused whole.
    model->note = std::string(34, 'a');
    settle(host);
    note().type("ä");
    settle(host);
    EXPECT_EQ(model->note.get(), std::string(34, 'a')) << "\"ae\" would make 36 characters";
    // One character for the one place left: 34 and 1 make 35, which is still accepted, so the
    // limit itself is allowed.
    note().type("b");
    settle(host);
    EXPECT_EQ(model->note.get(), std::string(35, 'a').replace(34, 1, "b"));
    note().type("c");
    settle(host);
    EXPECT_EQ(model->note.get().size(), 35u) << "a 36th character is refused";

    // A pasted text with emoji, control characters and line breaks; the note to the recipient
    // keeps the line break, and 500 characters exceed its 140.
    recipientNote().paste("Hi \U0001F600\tthere\u0007\nbye");
    settle(host);
    EXPECT_EQ(model->recipientNote.get(), "Hi there\nbye");
    // Refused as a whole: the earlier text stays as it was, and the paste is not cut down to the
    // part that would fit.
    recipientNote().paste(std::string(500, 'x'));
    settle(host);
    EXPECT_EQ(model->recipientNote.get(), "Hi there\nbye") << "an over-long paste is refused";
    // The note is full from the steps above, and a full note would refuse the paste for its
    // length. It is emptied so that the line break is what gets tested.
    model->note = "";
    settle(host);
    note().paste("one\ntwo");
    settle(host);
    // The break disappears without a space in its place, unlike in the note to the recipient,
    // which keeps it.
    EXPECT_EQ(model->note.get(), "onetwo");
}

TEST_F(PaymentWizardScreen, TheFurtherOptionsOfferWhatTheKindUses) {
    struct Case {
        PaymentType kind;
        bool creditAdvice, description, wage;
    };
    using enum PaymentType;
    // Debit advice is expected for all three kinds and so has no column; the columns hold what
    // differs between them.
    for (const auto& c : std::vector<Case>{{accountTransfer, true, false, true},
                                           {domestic, false, false, true},
                                           {international, false, true, false}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // The right to view salary bookings comes from the same flag as the expectation, so the
        // international case runs with accounts that do not have it.
        const Permissions salary{.salary = c.wage};
        // The accounts include B and C, the defaults for payments and transfers, so a debit
        // account with the case's salary right is chosen whichever kind runs.
        auto model = makeModel(c.kind, {account("A", "Anna", "CHF", salary), account("B", "Anna", "CHF", salary),
                                        account("C", "Anna", "CHF", salary)});
        TestHost host(screen(model));
        settle(host);
        // The options are a page of their own, opened from the form's row. The assertion on the
        // page comes first, so that a missing option is not mistaken for a page that did not open.
        host.find(byText(L10n::payment_wizard_other_options())).tap();
        settle(host);
        ASSERT_TRUE(host.exists(byIdentifier("payment_wizard_other_options_page")));
        EXPECT_TRUE(host.exists(byText(L10n::payment_options_debit_advice())));
        EXPECT_EQ(host.exists(byText(L10n::payment_options_credit_advice())), c.creditAdvice);
        EXPECT_EQ(host.exists(byIdentifier("payment_options_description_bank")), c.description);
        EXPECT_EQ(host.exists(byIdentifier("payment_options_wage_payment")), c.wage);
        // The default advice of the kind, from the defaults (none given: automatic).
        EXPECT_TRUE(host.exists(byText(L10n::payment_options_advice_type_auto())));
    }
}

TEST_F(PaymentWizardScreen, TheCurrencyOfAnAccountTransferCanBeChosenOnlyBetweenTwoCurrencies) {
    // C is the default debit account for transfers, so the transfer starts out in francs without a
    // credit account.
    auto model = makeModel(PaymentType::accountTransfer, {account("C", "Anna", "CHF"), account("E", "Anna", "EUR")});
    TestHost host(screen(model));
    settle(host);
    EXPECT_FALSE(model->allowCurrencyPicker.get()) << "one account, one currency";
    // Opening is tried while the choice is not allowed and must have no effect; the model guards
    // this itself and does not depend on the screen hiding the row.
    model->openCurrencyPicker();
    EXPECT_FALSE(model->showCurrencyPicker.get());
    model->toAccount = account("E", "Anna", "EUR");
    settle(host);
    EXPECT_TRUE(model->allowCurrencyPicker.get());
    const auto codes = model->allowedCurrencyCodes();
    ASSERT_TRUE(codes);
    // Vectors are compared in order, so the sequence of the two codes matters as well as the codes
    // themselves.
    EXPECT_EQ(*codes, (std::vector<std::string>{"EUR", "CHF"}));
    model->openCurrencyPicker();
    EXPECT_TRUE(model->showCurrencyPicker.get());
    // Other kinds are not restricted.
    EXPECT_FALSE(makeModel(PaymentType::domestic, {})->allowedCurrencyCodes());
}

// The restriction comes from either of two signs: the bill was scanned, or the account number is a
// QR-IBAN. An empty result stands for no restriction.
TEST_F(PaymentWizardScreen, AQrBillIsPaidInFrancsOrEurosOnly) {
    struct Case {
        const char* name;
        PaymentType kind;
        bool scanned;
        const char* accountNumber;
        std::optional<std::vector<std::string>> codes;
    };
    using enum PaymentType;
    const std::vector<std::string> francsOrEuros{"CHF", "EUR"};
    // The digits after the check digits decide: in CH44 3199 9... the institution number is 31999,
    // within the range 30000 to 31999 kept for QR-IBANs, while 00762 in the plain IBAN is outside.
    // The spaced variant must give the same answer, so spaces must not shift the digits that are
    // read.
    for (const auto& c : std::vector<Case>{
             {"scanned bill to a plain IBAN", domestic, true, "CH9300762011623852957", francsOrEuros},
             {"QR-IBAN typed in", domestic, false, "CH4431999123000889012", francsOrEuros},
             {"QR-IBAN with spaces", domestic, false, "CH44 3199 9123 0008 8901 2", francsOrEuros},
             {"plain IBAN", domestic, false, "CH9300762011623852957", std::nullopt},
             {"international", international, false, "FR7630006000011234567890189", std::nullopt}}) {
        SCOPED_TRACE(c.name);
        auto model = makeModel(c.kind, {account("A")});
        TestHost host(screen(model));
        settle(host);
        auto& recipient = *model->recipientViewModel.get();
        // Account number and scan flag are set on a wizard that is already open, so the allowed
        // currencies must be worked out from their current values.
        recipient.beneficiaryAccountViewModel.get()->accountNumber = c.accountNumber;
        recipient.isScannedQRBill = c.scanned;
        settle(host);
        EXPECT_EQ(model->allowedCurrencyCodes(), c.codes);
        EXPECT_TRUE(model->allowCurrencyPicker.get()) << "the picker stays open to choose between them";
    }
}

// A currency with fewer decimals never cuts the amount typed: it stays as typed, without an
// amount, under the banner that says why.
TEST_F(PaymentWizardScreen, AnAccountTransferTakesTheCurrencyOfItsAccountsAndKeepsAnAmountItCannotTake) {
    // C is debited by default, in francs, and two yen accounts are at hand, so both sides can be
    // moved to yen one after the other.
    auto model = makeModel(PaymentType::accountTransfer,
                           {account("C", "Anna", "CHF"), account("J", "Anna", "JPY"), account("K", "Anna", "JPY")});
    TestHost host(screen(model));
    settle(host);
    amountField(host).focus();
    amountField(host).type("12.55");
    settle(host);
    // The starting point: 12.55 is a valid amount in francs, so what changes later comes from the
    // currency.
    ASSERT_EQ(model->currency.get().isoCode, "CHF");
    model->toAccount = account("J", "Anna", "JPY");
    settle(host);
    EXPECT_EQ(model->currency.get().isoCode, "CHF") << "the debit account's currency is still one of the two";
    // Now both accounts are in yen and the franc is no longer one of their currencies, so the
    // transfer has to change over.
    model->fromAccount = account("K", "Anna", "JPY");
    settle(host);
    EXPECT_EQ(model->currency.get().isoCode, "JPY");
    EXPECT_EQ(model->currency.get().description, "");
    EXPECT_EQ(model->currency.get().decimalPlaces, 0);
    // Yen takes no decimals. Cutting 12.55 would give 12 and dropping the point 1255, both amounts
    // the user never entered, so no amount is held at all.
    EXPECT_FALSE(model->amountFormatter.get()->amount.get()) << "neither 12 nor 1255";
    EXPECT_EQ(amountField(host).value(), "12.55");
    EXPECT_TRUE(host.exists(byText(L10n::generic_amount_input_whole_only())));
    // A whole number is accepted again, which shows that the message goes with the text and is not
    // left over from the change of currency.
    amountField(host).clear();
    amountField(host).type("12");
    settle(host);
    ASSERT_TRUE(model->amountFormatter.get()->amount.get());
    EXPECT_EQ(*model->amountFormatter.get()->amount.get(), Decimal(12));
    EXPECT_FALSE(host.exists(byText(L10n::generic_amount_input_whole_only())));
}

// A debit account that comes while the amount is typed (the defaults answer after the wizard
// opened) keeps the typed digits: the next key goes after them and no zeros are added; where its
// currency takes fewer decimals than typed, the text stays and says so instead of being cut.
TEST_F(PaymentWizardScreen, AnAccountThatComesWhileTheAmountIsTypedKeepsTheTypedDigits) {
    // The digits typed before and after the accounts change, the currency of those accounts and
    // the text that must result. A null amount stands for a text that gives none in that currency.
    struct Case {
        const char *before, *currency, *after, *text, *amount;
    };
    // With "4" typed before the change and "2" after it, the field must show 42; zeros added in
    // between would have turned it into something like 4.002. With yen, "12.55" and "3" become
    // 12.553, which stays visible but gives no amount.
    for (const auto& c : std::vector<Case>{{"4", "CHF", "2", "42", "42"},
                                           {"12.5", "CHF", "", "12.5", "12.5"},
                                           {"1234", "CHF", "5", "12345", "12345"},
                                           {"12.55", "JPY", "3", "12.553", nullptr},
                                           {"12", "JPY", "3", "123", "123"}}) {
        auto model = makeModel(PaymentType::accountTransfer, {account("C", "Anna", "CHF"), account("D", "Anna", "CHF"),
                                                              account("J", "Anna", "JPY"), account("K", "Anna", "JPY")});
        TestHost host(screen(model));
        settle(host);
        amountField(host).focus();
        amountField(host).type(c.before);
        settle(host);
        // Chooses the pair of accounts, J and K for yen or C and D for francs, so that both sides
        // end up in the case's currency.
        const bool yen = std::string_view(c.currency) == "JPY";
        model->toAccount = account(yen ? "J" : "C", "Anna", c.currency);
        settle(host);
        // The debit side is replaced while the field still has the focus: that is the moment at
        // which reformatting would disturb the typing.
        model->fromAccount = account(yen ? "K" : "D", "Anna", c.currency);
        settle(host);
        ASSERT_EQ(model->currency.get().isoCode, c.currency) << c.before;
        // An empty string means that nothing is typed after the change; the case then checks that
        // the change alone leaves the text as it was.
        if (*c.after)
            amountField(host).type(c.after);
        settle(host);
        EXPECT_EQ(amountField(host).value(), c.text) << c.before << " then " << c.after;
        if (!c.amount) {
            EXPECT_FALSE(model->amountFormatter.get()->amount.get()) << c.before;
            EXPECT_EQ(model->amountFormatter.get()->inputProblem.get(), NumberProblem::wholeOnly) << c.before;
            // Ends the round before the amount is parsed, as there is no string to parse in these
            // cases.
            continue;
        }
        ASSERT_TRUE(model->amountFormatter.get()->amount.get()) << c.before;
        EXPECT_EQ(*model->amountFormatter.get()->amount.get(), Decimal::parse(c.amount).value()) << c.before;
    }
}

// The same rule for a currency the user picks, on an international payment. It goes from francs to
// yen and back, so the text must survive both changes.
TEST_F(PaymentWizardScreen, AChosenCurrencyNeverCutsTheAmount) {
    auto model = makeModel(PaymentType::international, {account("A")});
    TestHost host(screen(model));
    settle(host);
    amountField(host).focus();
    amountField(host).type("12.555");
    settle(host);
    EXPECT_EQ(model->amountFormatter.get()->value.get(), "12.555") << "kept as typed";
    EXPECT_FALSE(model->amountFormatter.get()->amount.get()) << "more decimals than the franc has";
    EXPECT_TRUE(host.exists(byText(L10n::generic_amount_input_decimals(2))));
    // Deletes the third decimal, the character at position 5, which turns "12.555" into "12.55"
    // and makes it an amount in francs.
    amountField(host).edit(5, 6, "");
    amountField(host).focus(false);
    settle(host);
    ASSERT_TRUE(model->amountFormatter.get()->amount.get());
    EXPECT_EQ(*model->amountFormatter.get()->amount.get(), Decimal::parse("12.55").value());
    // Set through the selection the model provides rather than on its currency property, so
    // whatever the model does on a choice takes place as well.
    model->currencySelection().set(Currency("JPY", "Yen", 0, 1));
    settle(host);
    EXPECT_EQ(model->currency.get().isoCode, "JPY");
    EXPECT_FALSE(model->amountFormatter.get()->amount.get()) << "neither rounded down nor joined";
    EXPECT_EQ(amountField(host).value(), "12.55");
    EXPECT_TRUE(host.exists(byText(L10n::generic_amount_input_whole_only())));
    model->currencySelection().set(Currency("CHF", "Franc", 2, 1));
    settle(host);
    ASSERT_TRUE(model->amountFormatter.get()->amount.get()) << "read again with the franc's decimals";
    // The amount comes back without another key: the text was kept through the yen, and the change
    // of currency has it read again.
    EXPECT_EQ(*model->amountFormatter.get()->amount.get(), Decimal::parse("12.55").value());
}

TEST_F(PaymentWizardScreen, AConfirmedPaymentHandsItsSummaryToTheSuccessScreen) {
    // The wizard is shown on a level presented by the root; the success screen goes on the root.
    auto root = std::make_shared<NavigationModel>(ui);
    // Replaces the fixture's navigation with a level below the root. This has to happen before
    // screen is called, which hands over whatever the fixture holds then.
    navigation = std::make_shared<NavigationModel>(root);
    auto model = makeModel(PaymentType::accountTransfer, {account("A"), account("C", "Ben")});
    TestHost host(screen(model));
    settle(host);
    model->toAccount = account("C", "Ben");
    // Sets the amount directly on the formatter, since the summary is what matters here and not
    // the typing.
    model->amountFormatter.get()->amount = Decimal(40);
    model->showPaymentConfirmedView = true;
    settle(host);
    // The root's state is read rather than that of the wizard's own level, as that is where the
    // success screen must appear.
    const auto& presented = root->state.get();
    ASSERT_TRUE(presented);
    EXPECT_EQ(presented->url.absoluteString(), "//payments/paymentSuccess");
    // The pointer form of any_cast gives null for data of another type instead of throwing, so a
    // wrong type fails the assertion below with its message.
    const auto* summary = std::any_cast<PaymentSummaryData>(&presented->data);
    ASSERT_TRUE(summary) << "the route's data is the summary";
    EXPECT_EQ(summary->toAccount.name, "Ben");
    // The currency is set nowhere in the test; it comes from the accounts, both of which are in
    // francs.
    EXPECT_EQ(summary->amount, Amount(Decimal(40), "CHF"));
    EXPECT_TRUE(summary->showPaymentConfirmed);
}

/// Answers the signing route as the authentication module does: only for its route data.
struct WizardSigningStandIn {
    // All functions here are static and there is no object to hold a count, so it lives in a
    // function-local static. The reference lets response raise it and the test read it.
    static int& opened() {
        static int count = 0;
        return count;
    }
    static std::optional<ModularResponse> response(const URL& url, const std::any& data) {
        if (url.host() != "authentication" || !std::any_cast<TransactionSigningRouteData>(&data))
            return std::nullopt;
        ++opened();
        return ModularResponse::makeView(
            [] { return Text("signing").accessibilityIdentifier("wizard_signing"); });
    }
    static bool canHandle(const URL& url, const std::any&) { return url.host() == "authentication"; }
    static void registerDependencies() {}
    static void prepareForSearch() {}
};

TEST_F(PaymentWizardScreen, ASignatureRequestOpensTheSigningScreenWithItsRouteData) {
    auto& modules = AppCore::modules();
    // Placed at the front so that it stands before a registered module for the same host.
    modules.insert(modules.begin(), Modular::of<WizardSigningStandIn>());
    const auto restore = std::shared_ptr<void>(nullptr, [](void*) {
        auto& list = AppCore::modules();
        // Removes by type and not by position, so it does not matter whether the list has changed
        // in the meantime.
        std::erase_if(list, [](const Modular& m) { return m.type == typeid(WizardSigningStandIn); });
    });
    auto model = makeModel(PaymentType::accountTransfer, {account("A"), account("C", "Ben")});
    TestHost host(screen(model));
    settle(host);
    model->transactionSigningRequired = true;
    settle(host);
    // Exactly once, although settle renders repeatedly: a further render while the signing screen
    // is up must not request it again.
    EXPECT_EQ(WizardSigningStandIn::opened(), 1);
    EXPECT_TRUE(host.exists(byIdentifier("wizard_signing")))
        << "the signing screen, not the general error screen";
}

// The subject stays silent until the test sends, so the first render takes place without a
// profile.
TEST_F(PaymentWizardScreen, TheInstantPaymentRowAppearsWhenTheProfileAllowsItAfterTheFirstRender) {
    PassthroughSubject<contract::ProfileParameters, Error> profile;
    auto model = makeInstantCapableModel(profile, payments);
    TestHost host(screen(model));
    settle(host);
    EXPECT_FALSE(host.exists(byIdentifier("payment_wizard_instant"))) << "not before the contract allows it";
    contract::ProfileParameters allowing;
    allowing.actInstPayment = true;
    // The screen is settled before this, so the model is already listening. A passthrough subject
    // keeps no value for those who subscribe later.
    profile.send(allowing);
    settle(host);
    EXPECT_TRUE(host.exists(byIdentifier("payment_wizard_instant")));
}

TEST_F(PaymentWizardScreen, TheSubmitButtonTappedAsTheInstantRowComesAboveItStillSends) {
    // Client that also counts submissions. The count is mutable because the interface declares
    // submitPayment const.
    struct Recording : DefaultsOnly {
        mutable int submissions = 0;
        AnyPublisher<SubmitPaymentResponse, Error> submitPayment(const PaymentRequestBody&) const override {
            ++submissions;
            // The subject returned never sends, so the payment stays under way and no success or
            // error screen gets between the tap and the checks.
            return AnyPublisher<SubmitPaymentResponse, Error>(PassthroughSubject<SubmitPaymentResponse, Error>());
        }
    };
    auto recording = std::make_shared<Recording>();
    PassthroughSubject<contract::ProfileParameters, Error> profile;
    auto model = makeInstantCapableModel(profile, recording);
    // The recipient is filled in so that the button can be enabled; the instant-capable model by
    // itself brings just account number, kind and instant flag.
    auto& recipient = *model->recipientViewModel.get();
    recipient.recipientAddressViewModel.get()->address = Address("Anna Muster", "Weg", "1", "3000", "Bern", "CH", false);
    recipient.intermediaryBank = std::vector<std::string>{"UBS Switzerland AG"};
    recipient.bankClearingNumber = 230;
    TestHost host(screen(model));
    settle(host);
    amountField(host).focus();
    amountField(host).type("5");
    settle(host);
    amountField(host).focus(false);
    settle(host);
    // The button is looked up once and this reference is kept until the tap, as a finger already
    // on its way would do. The lookup must not be repeated after the row has come in.
    const auto submit = host.find(byIdentifier("payment_wizard_submit"));
    ASSERT_TRUE(submit.isEnabled());
    const auto before = submit.id();

    // The contract's answer brings the instant row between the user's look and the tap.
    contract::ProfileParameters allowing;
    allowing.actInstPayment = true;
    profile.send(allowing);
    settle(host);
    ASSERT_TRUE(host.exists(byIdentifier("payment_wizard_instant")));
    // The same id shows that the button was moved and not rebuilt; a rebuilt one would leave the
    // earlier reference pointing at an element that is gone.
    EXPECT_EQ(host.find(byIdentifier("payment_wizard_submit")).id(), before);
    submit.tap();
    settle(host);
    // One submission proves that the tap reached the button through the older reference and that
    // it was sent once.
    EXPECT_EQ(recording->submissions, 1);
}

// The contract's answer that puts the debit account first comes after the wizard opened: both
// account rows move and keep their identities, so a row tapped at that moment is the row shown.
TEST_F(PaymentWizardScreen, TheAccountRowsKeepTheirIdentitiesWhenTheContractReordersThem) {
    PassthroughSubject<contract::ProfileParameters, Error> profile;
    // Taken here for its open profile: the order of the sections is what arrives late in this
    // test, and the instant offer plays no part.
    auto model = makeInstantCapableModel(profile, payments);
    TestHost host(screen(model));
    settle(host);
    // Gathers the ids of the debit row and of both section titles, so that one comparison covers
    // all of them.
    const auto rowIds = [&host] {
        return std::tuple{host.find(byIdentifier("payment_wizard_debit_row")).id(),
                          host.find(byText(L10n::payment_wizard_money_comes_from())).id(),
                          host.find(byText(L10n::payment_wizard_payment_goes_to())).id()};
    };
    const auto before = rowIds();
    const auto creditFirst = [&host] {
        const auto tree = host.dump();
        return tree.find(L10n::payment_wizard_payment_goes_to()) < tree.find(L10n::payment_wizard_money_comes_from());
    };
    // The opposite of what the contract will answer. If the order were already the final one,
    // nothing would move and the comparison of ids would prove nothing.
    ASSERT_TRUE(creditFirst()) << "the order before the contract answers";
    contract::ProfileParameters debitFirst;
    debitFirst.tenantOrderedFirst = contract::TenantOrderedFirst::debit;
    profile.send(debitFirst);
    settle(host);
    EXPECT_FALSE(creditFirst()) << "the contract's order";
    // The order has changed by now, so equal ids mean that the rows were moved and not created
    // anew.
    EXPECT_EQ(rowIds(), before);
}

TEST(PaymentWizardRoutes, TheFourNewPaymentRoutesAnswerTheWizardAndTheOthersDoNot) {
    // Each of these addresses has to be answered with a view. The test looks at the kind of
    // answer, not at the screen inside it.
    for (const auto* route : {"//payments/transfer", "//payments/domestic", "//payments/international",
                              "//payments/orange", "//payments/payment"}) {
        SCOPED_TRACE(route);
        const auto response = PaymentsModule::response(*URL::parse(route), {});
        ASSERT_TRUE(response);
        EXPECT_TRUE(response->is<ModularResponse::view>());
    }
}

TEST_F(PaymentWizardScreen, AQrFileWithoutAScannedBillOpensTheWizardWithTheProblemBanner) {
    const auto problem = byText(L10n::payment_wizard_problem_with_processing_qr_file_message());
    // A bill with a creditor and an amount. The creditor's name serves below as the sign that the
    // bill's data arrived in the wizard.
    ScannedPayslip bill;
    bill.isSupported = true;
    bill.type = ScannedPayslip::PayslipType::qrBill;
    bill.accountNumber = "CH4431999123000889012";
    bill.currency = "CHF";
    bill.amount = Decimal(50);
    bill.recipientAddress.name = "Robert Schneider AG";
    // A code that was read properly but is no bill. It must be treated like a file without any
    // result.
    ScannedQRCode other;
    other.code = "https://example.org";
    // The scanners hand their result on as it came: a bill inside a scan result counts as one.
    for (const auto& [data, shown] :
         {std::pair{std::any(), true}, std::pair{std::any(std::string("x")), true},
          std::pair{std::any(Scannable(other)), true}, std::pair{std::any(bill), false},
          std::pair{std::any(Scannable(bill)), false}}) {
        // Five inputs are run: no data, data of an unrelated type and a code that is no bill bring
        // the banner; the bill does not, whether it comes bare or inside a scan result.
        const auto response = PaymentsModule::response(*URL::parse("//payments/qrFile"), data);
        ASSERT_TRUE(response);
        const auto* view = response->as<ModularResponse::view>();
        ASSERT_TRUE(view);
        // The wizard waits for a logged-in session.
        core->authenticationState = AuthState(AuthState::notAuthenticated{});
        TestHost host(AnyView(view->content)
                          .environmentObject(core)
                          .environmentObject(navigation)
                          .environment<MainQueueSchedulerKey>(ui));
        settle(host);
        // Before the login neither the banner nor the creditor may show, whatever data the route
        // was given.
        EXPECT_FALSE(host.exists(problem));
        EXPECT_FALSE(host.exists(byText("Robert Schneider AG")));
        core->authenticationState = AuthState(AuthState::loggedIn{true});
        settle(host);
        // Exactly one of the two shows after the login. This second half happens on the same host,
        // so the wizard has to react to the change of session without being opened again.
        EXPECT_EQ(host.exists(problem), shown);
        EXPECT_EQ(host.exists(byText("Robert Schneider AG")), !shown)
            << "the bill's creditor is the recipient";
    }
}

// The hub presents the wizard's routes and the file scanner pushes "//payments/qrFile" on its
// presentation's stack: the wizard brings no stack of its own, so its title and its further
// screens are on that one stack.
TEST_F(PaymentWizardScreen, TheWizardRoutesAreShownOnTheStackThatShowsThem) {
    core->authenticationState = AuthState(AuthState::loggedIn{true});
    for (const auto* route : {"//payments/transfer", "//payments/domestic", "//payments/qrFile"}) {
        SCOPED_TRACE(route);
        const auto response = PaymentsModule::response(*URL::parse(route), {});
        ASSERT_TRUE(response);
        const auto* view = response->as<ModularResponse::view>();
        ASSERT_TRUE(view);
        // The stack is supplied by the test in place of the screen that shows the route, so it is
        // the one stack that may exist in the tree.
        TestHost host(NavigationStack(AnyView(view->content))
                          .environmentObject(core)
                          .environmentObject(navigation)
                          .environment<MainQueueSchedulerKey>(ui));
        settle(host);
        // A second stack would mean that the wizard brought its own; its title and its further
        // pages would then be on the inner one.
        EXPECT_EQ(host.findAll(byKind(ElementKind::navigationStack)).size(), 1u);
        ASSERT_TRUE(host.exists(byIdentifier("payment_wizard_other_options")));
        host.find(byIdentifier("payment_wizard_other_options")).tap();
        settle(host);
        EXPECT_TRUE(host.exists(byIdentifier("payment_wizard_other_options_page"))) << "the further options are pushed";
    }
}

// A bill's recipient is known to the bank as soon as the wizard opens; its form, opened from the
// row, must stay the wizard's own: not hand the bill over to a new wizard again.
TEST_F(PaymentWizardScreen, TheRecipientRowOfABillOpensItsFormWithTheCreditorsAddressAndReference) {
    ScannedPayslip bill;
    bill.isSupported = true;
    bill.type = ScannedPayslip::PayslipType::qrBill;
    bill.accountNumber = "CH9300762011623852957";
    bill.reference = "RF18539007547034";
    bill.currency = "CHF";
    bill.amount = Decimal(50);
    bill.recipientAddress = Address("Test Recipient AG", std::string("Teststreet"), std::string("42a"), "9000",
                                    "Zuerich", "CH", false);
    // Holds the recipient request open until the test answers it, so the look-up falls after the
    // wizard has opened. It serves the recipient form; the wizard itself uses the fixture's
    // payments.
    const auto api = std::make_shared<paymentstest::ControllablePayments>();
    const auto recipient = std::make_shared<RecipientFormViewModel>(bill, RecipientLoaders{api, ui});
    Model::Services services;
    services.accounts = [] { return Just(Model::Accounts{account("A")}).setFailureType<Error>(); };
    services.profile = [] { return Just(contract::ProfileParameters{}).setFailureType<Error>(); };
    services.payments = payments;
    services.scheduler = ui;
    const auto model =
        std::make_shared<Model>(recipient, std::make_shared<StandingOrdersViewModel>(), services);
    // The wizard is presented, as the file scanner's route presents it: a hand-over would replace it.
    navigation->present(*URL::parse("//payments/qrFile"), {}, NavigationModel::NavigationType::fullScreen);
    // The level below the navigation exists once the scheduler has run; without this step there
    // would be no child to take.
    ui->advance();
    const auto level = navigation->child();
    ASSERT_TRUE(level);
    // The host gets the presented level as its navigation, not the fixture's, so the wizard sits
    // where the file scanner's route would put it.
    TestHost host(NavigationStack(AnyView(PaymentWizard{[model] { return model; }}))
                      .environmentObject(core)
                      .environmentObject(level)
                      .environment<MainQueueSchedulerKey>(ui));
    settle(host);
    ASSERT_FALSE(api->recipientRequests.empty()) << "the bill's bank is looked up";
    // The bank's answer names the bill's own account number, which makes the recipient a known one
    // while the wizard is already on screen.
    api->recipients.answer(RecipientsResponse{{paymentstest::recipientOf(bill.accountNumber, PaymentType::domestic)}});
    settle(host);
    EXPECT_TRUE(host.exists(byText(L10n::payment_wizard_check_qr_bill_data())));
    // The form must not open by itself when the answer comes in; if it did, the tap below would
    // prove nothing.
    ASSERT_FALSE(host.exists(byIdentifier("recipient_form")));

    host.find(byIdentifier("payment_wizard_recipient_row")).tap();
    settle(host);
    // The level is compared as an object: a new presentation of the same address would have
    // another level and be noticed here, while the address checked next would look the same.
    EXPECT_EQ(navigation->child(), level) << "the wizard stays presented: no new one in its place";
    ASSERT_TRUE(navigation->state.get());
    EXPECT_EQ(navigation->state.get()->url.absoluteString(), "//payments/qrFile");
    ASSERT_TRUE(host.exists(byIdentifier("recipient_form")));
    // The button that hands a recipient over to a wizard has no place here, since the form already
    // works on this wizard's recipient.
    EXPECT_FALSE(host.exists(byIdentifier("recipient_use_button"))) << "the wizard's own recipient";
    // The text of the field inside the view of `id`.
    const auto shown = [&host](const char* id) {
        // The identifier sits on a view around the text field, so the field is searched for below
        // it, depth first. The function refers to itself by reference and is used within this call
        // alone.
        std::function<const Element*(const Element&)> field = [&field](const Element& e) -> const Element* {
            if (e.kind == ElementKind::textField)
                return &e;
            for (const auto& child : e.children)
                if (const auto* found = field(child))
                    return found;
            return nullptr;
        };
        const auto* found = field(host.find(byIdentifier(id)).element());
        // A missing field gives a text that no expectation equals, so the comparison fails
        // readably instead of reading through a null pointer.
        return found ? found->extras().value : std::string("(no field)");
    };
    // The reference was handed over without spaces and is shown in groups of four:
    // RF18539007547034 becomes RF18 5390 0754 7034.
    EXPECT_EQ(shown("recipient_reference_field"), "RF18 5390 0754 7034");
    EXPECT_EQ(shown("recipient_name_field"), "Test Recipient AG");
    EXPECT_EQ(shown("recipient_street_field"), "Teststreet");
    EXPECT_EQ(shown("recipient_street_number_field"), "42a");
    EXPECT_EQ(shown("recipient_zip_field"), "9000");
    EXPECT_EQ(shown("recipient_city_field"), "Zuerich");
}

TEST(PaymentWizardRoutes, TheAccountTransferEntryReadsItsQueryItems) {
    const auto entry = [](const char* route) { return accountTransferFromRoute(*URL::parse(route)); };
    // All items at once. The value ACC%201 holds an encoded space, so the result "ACC 1" shows
    // that values are decoded before they are used.
    const auto full =
        entry("//payments/zarnTransfer?iban=CH5604835012345678009&isStandingOrder=true&amount=120.50"
              "&accountId=ACC%201");
    EXPECT_EQ(full.iban, "CH5604835012345678009");
    EXPECT_TRUE(full.entry.isStandingOrder);
    EXPECT_EQ(full.entry.amount, *Decimal::parse("120.50"));
    EXPECT_EQ(full.entry.accountNumber, "ACC 1");
    for (const auto* route :
         {"//payments/zarnTransfer", "//payments/zarnTransfer?amount=12%2C5&isStandingOrder=yes"}) {
        SCOPED_TRACE(route);
        // The second address has items that cannot be used: 12%2C5 decodes to 12,5, whose comma
        // does not read as a decimal point, and "yes" is not "true". Both fall back to the same
        // values as missing items.
        const auto bare = entry(route);
        EXPECT_EQ(bare.entry.amount, Decimal(0)) << "missing or unreadable amounts are 0";
        EXPECT_FALSE(bare.entry.isStandingOrder);
        EXPECT_EQ(bare.iban, "");
    }
    // The address goes through the module as well, with just two of the items: the others are
    // optional for getting a view.
    const auto response =
        PaymentsModule::response(*URL::parse("//payments/zarnTransfer?iban=CH56&amount=5"), {});
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->is<ModularResponse::view>());
}

TEST(PaymentWizardRoutes, TheDetailRouteOpensAnExistingOrderOnlyWithBothIds) {
    const auto order = [](const char* route, std::any data = {}) {
        return existingOrderFromRoute(*URL::parse(route), data);
    };
    // Either id alone is not enough; the result is empty and no order is guessed from the other
    // one.
    EXPECT_FALSE(order("//payments/detail?paymentId=P-1"));
    EXPECT_FALSE(order("//payments/detail?orderId=O-1"));
    const auto plain = order("//payments/detail?paymentId=P-1&orderId=O-1&isStandingOrder=yes");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->paymentId, "P-1");
    EXPECT_EQ(plain->orderId, "O-1");
    EXPECT_FALSE(plain->isStandingOrder) << "only the value true counts";
    // Without route data the title is the general payment label; the call below passes a string,
    // which takes its place.
    EXPECT_EQ(plain->title, L10n::payment_wizard_payment_label());
    // The optional items together: an encoded space in the payment id, both flags as "true", the
    // approver's name and a title handed over as route data.
    const auto toApprove = order(
        "//payments/"
        "detail?paymentId=P%202&orderId=O-2&isStandingOrder=true&isPaymentToAuthorise=true&approver=Bea",
        std::string("Rent"));
    ASSERT_TRUE(toApprove);
    EXPECT_EQ(toApprove->paymentId, "P 2");
    EXPECT_TRUE(toApprove->isStandingOrder);
    EXPECT_TRUE(toApprove->isPaymentToAuthorise);
    EXPECT_EQ(toApprove->approver, "Bea");
    EXPECT_EQ(toApprove->title, "Rent");
    // The module answers both addresses with a view, also the one without ids for which
    // existingOrderFromRoute finds no order. The missing ids thus decide what is shown, not
    // whether the route is answered.
    for (const auto* route : {"//payments/detail", "//payments/detail?paymentId=P-1&orderId=O-1"}) {
        SCOPED_TRACE(route);
        const auto response = PaymentsModule::response(*URL::parse(route), {});
        ASSERT_TRUE(response);
        EXPECT_TRUE(response->is<ModularResponse::view>());
    }
}

} // namespace
} // namespace hvk
