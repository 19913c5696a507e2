// The success screen: its headline for what went through, the route that builds it only from the
// wizard's record, and the close button that ends it with the screen it covers.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AmountFormatter.h"
#include "VestrelCore/UI/MainQueueScheduler.h"
#include "VestrelCore/UI/tests/InputTestSupport.h"
#include "VestrelPayments/PaymentsModule.h"
#include "VestrelPayments/Summary/PaymentSummaryData.h"
#include "VestrelPayments/Summary/PaymentSummaryViewModel.h"
#include "VestrelPayments/Wizard/PaymentWizard.h"
#include "VestrelPayments/Wizard/PaymentWizardViewModel.h"
#include "VestrelPayments/tests/Api/PaymentsTestDoubles.h"
#include "VestrelPayments/tests/PickerAccounts.h"
#include "VestrelPayments/tests/PickerTestEnvironment.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Sources.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace hvk {
namespace {

// Exactly 20,442 days of 86,400 seconds, so midnight UTC. The expected headlines pass this value
// through dayMonthYearText too, and so don't hang on how the day is written.
const Date executionDay = Date::fromTimeIntervalSince1970(1'766'188'800); // 2025-12-20

// The base record: no state, recurrence or flag is set, which gives the plain dated headline and
// the full layout. Tests take a copy and change what they examine.
PaymentSummaryData summary(PaymentType type = PaymentType::domestic) {
    PaymentSummaryData data;
    data.toAccount = {.name = "Meier", .type = "CH9300762011623852957"};
    data.fromAccount = {.name = "Anna Demo", .type = "Haushalt"};
    data.amount = Amount(Decimal::parse("89.95").value(), "CHF");
    data.paymentType = type;
    data.executionDate = executionDay;
    return data;
}

// The rows show an order of precedence. A state that waits for a signature beats the instant
// headline: instant with state 31 reads as waiting for approval, instant with 33 as an instant
// payment. Without a known state the kind decides, so 999 gives the same dated title as no state
// at all.
TEST(PaymentSummaryViewModel, TheHeadlineFollowsKindStateAndAuthorisation) {
    const auto day = dayMonthYearText(executionDay);
    struct Case {
        const char* what;
        PaymentType type;
        // Filled by position in the rows, so the order matters: true, true, false, false is a
        // standing order that was changed; false, true, false, false is a changed transfer.
        bool standingOrder, updating, authorised, instant;
        // Empty leaves paymentState unset, which is a different case from a state the model
        // doesn't know.
        std::optional<std::int64_t> state;
        std::string title;
        std::optional<std::string> subtitle;
    };
    using enum PaymentType;
    const std::vector<Case> cases{
        {"new standing order",
         domestic,
         true,
         false,
         false,
         false,
         {},
         L10n::payment_summary_standing_order_created(),
         {}},
        {"changed standing order",
         domestic,
         true,
         true,
         false,
         false,
         {},
         L10n::payment_summary_standing_order_changed(),
         {}},
        {"transfer",
         accountTransfer,
         false,
         false,
         false,
         false,
         {},
         L10n::payment_summary_transfer_date(day),
         {}},
        {"domestic",
         domestic,
         false,
         false,
         false,
         false,
         {},
         L10n::payment_summary_transaction_date(day),
         {}},
        {"instant in state 33", domestic, false, false, false, true, 33,
         L10n::payment_summary_instant_payment_title(), L10n::payment_summary_instant_payment_subtitle()},
        {"instant waiting for a signature", domestic, false, false, false, true, 31,
         L10n::payment_summary_payment_to_approve_created(), "state"},
        {"authorised, state 30", domestic, false, false, true, false, 30,
         L10n::payment_summary_payment_authorised_singnature_missing(), "state"},
        {"authorised standing order, state 31", domestic, true, false, true, false, 31,
         L10n::payment_summary_standing_order_authorised_singnature_missing(), "state"},
        {"changed transfer, state 31", accountTransfer, false, true, false, false, 31,
         L10n::payment_summary_transfer_to_approve_changed(), "state"},
        {"authorised, state 40",
         domestic,
         false,
         false,
         true,
         false,
         40,
         L10n::payment_summary_payment_to_approve_authorised(),
         {}},
        {"authorised standing order",
         domestic,
         true,
         false,
         true,
         false,
         40,
         L10n::payment_summary_standing_order_to_approve_authorised(),
         {}},
        {"unknown state 999",
         domestic,
         false,
         false,
         false,
         false,
         999,
         L10n::payment_summary_transaction_date(day),
         {}},
    };
    for (const auto& c : cases) {
        auto data = summary(c.type);
        // The recurrence text is what makes the record a standing order; no separate flag is set.
        if (c.standingOrder)
            data.repetition = "Monthly";
        data.isUpdating = c.updating;
        data.isAuthorised = c.authorised;
        data.isInstantPayment = c.instant;
        // The text is the same for each state, yet it comes back as the subtitle just in the rows
        // with 30 and 31. The instant payment in state 33 has a subtitle of its own, and 40 and
        // 999 have none.
        if (c.state)
            data.paymentState = PaymentState{*c.state, "state"};
        // Built from the record alone, without loaders or a scheduler: title and subtitle can be
        // read as soon as the model is constructed.
        const PaymentSummaryViewModel model(data);
        EXPECT_EQ(model.title, c.title) << c.what;
        EXPECT_EQ(model.subtitle, c.subtitle) << c.what;
    }
}

// Layout and banner flag are separate in the model: a signed short confirmation still has
// showSuccessBanner true, and leaving the banner out is up to the view. A new model is built after
// the record changes, because each works on the copy it was given.
TEST(PaymentSummaryViewModel, TheLayoutAndTheSigningBannerFollowTheRecord) {
    auto data = summary();
    EXPECT_EQ(PaymentSummaryViewModel(data).paymentSummaryType,
              PaymentSummaryViewModel::PaymentSummaryType::paymentSuccess);
    EXPECT_FALSE(PaymentSummaryViewModel(data).showSuccessBanner.value());
    data.showPaymentConfirmed = true;
    data.isTransactionSigning = true;
    const PaymentSummaryViewModel confirmed(data);
    EXPECT_EQ(confirmed.paymentSummaryType, PaymentSummaryViewModel::PaymentSummaryType::paymentConfirmed);
    EXPECT_TRUE(confirmed.showSuccessBanner.value());
}

struct PaymentSummaryScreen : ::testing::Test {
    std::shared_ptr<TestScheduler> ui = std::make_shared<TestScheduler>();
    std::shared_ptr<NavigationModel> root = std::make_shared<NavigationModel>(ui);

    void SetUp() override { fixtures::ensureFontProvider(); }

    /// The levels of a wizard opened on the root with the summary on top of it.
    std::shared_ptr<NavigationModel> summaryLevel() {
        // Both calls go to root, yet the second screen lands on the first: root presents the
        // wizard and the wizard's level presents the summary, hence child()->child() below. The
        // advance between them lets the wizard's level come into being first.
        root->present(*URL::parse("//payments/domestic"), {}, NavigationModel::NavigationType::fullScreen);
        ui->advance();
        root->present(*URL::parse("//payments/paymentSuccess"), summary(),
                      NavigationModel::NavigationType::fullScreen);
        ui->advance();
        auto level = root->child()->child();
        if (level)
            level->noteOnScreen(); // as the window showing it: its dismissal waits for the report
        return level;
    }
};

// The data travels as std::any, so the route has to recognise the record by its type. An empty any
// and a string stand for missing and mistyped data; both still give a view, but one with neither
// bar nor text.
TEST_F(PaymentSummaryScreen, OnlyTheWizardsRecordOpensTheScreen) {
    const auto url = *URL::parse("//payments/paymentSuccess");
    // Other data answers an empty screen rather than an error.
    for (const auto& other : {std::any(), std::any(std::string("summary"))}) {
        const auto answer = PaymentsModule::response(url, other);
        ASSERT_TRUE(answer);
        const auto* screen = answer->as<ModularResponse::view>();
        ASSERT_NE(screen, nullptr);
        TestHost host(screen->content.environmentObject(root));
        EXPECT_FALSE(host.exists(byKind(ElementKind::navigationBar)));
        EXPECT_FALSE(host.exists(byKind(ElementKind::text)));
    }
    const auto answer = PaymentsModule::response(url, summary());
    ASSERT_TRUE(answer);
    ASSERT_NE(answer->as<ModularResponse::view>(), nullptr);
}

// The view comes from the route, not from a model built by hand, so this takes the path of a
// presented address. Its environment holds the summary's level, which is the one the close button
// has to end.
TEST_F(PaymentSummaryScreen, ShowsWhatWasSentAndClosesAloneLeavingTheScreenUnderIt) {
    const auto level = summaryLevel();
    ASSERT_NE(level, nullptr);
    const auto answer = PaymentsModule::response(*URL::parse("//payments/paymentSuccess"), summary());
    ASSERT_TRUE(answer);
    TestHost host(answer->as<ModularResponse::view>()->content.environmentObject(level));
    EXPECT_TRUE(host.exists(byText(L10n::payment_summary_transaction_date(dayMonthYearText(executionDay)))));
    for (const char* shown : {"89.95", "Meier", "CH9300762011623852957", "Anna Demo", "Haushalt"})
        EXPECT_TRUE(host.exists(byTextContaining(shown))) << shown;

    host.find(byIdentifier("payment_summary_close")).tap();
    ui->advance();
    EXPECT_FALSE(root->child()->isPresenting.value()) << "the summary is closed";
    NavigationModel::presentationDidDismiss(level->number());
    ui->advance();
    EXPECT_TRUE(root->isPresenting.value()) << "the screen under it stays";

    // A screen opened at once after is not closed by the close's later pass.
    root->present(*URL::parse("//payments/payment"), {}, NavigationModel::NavigationType::sheet);
    // Two seconds give a delayed pass of the close time to run. The new sheet was presented on
    // root but sits on the wizard's level, which is why root->child() is asked.
    ui->advance(std::chrono::seconds(2));
    EXPECT_TRUE(root->child()->isPresenting.value());
    EXPECT_EQ(NavigationModel::pendingDismissCompletionCount(), 0u);
}

// Overrides just the request for defaults, with a default-built response that arrives on
// subscription and can't fail; the other payment calls keep the behaviour of UnexpectedPayments.
struct SummaryDefaults : paymentstest::UnexpectedPayments {
    AnyPublisher<PaymentDefaultsResponse, Error> getPaymentDefaults(bool) const override {
        return Just(PaymentDefaultsResponse{}).setFailureType<Error>();
    }
};

// Brings a domestic wizard to the point where a record can be built: recipient, account number,
// debit account and amount are set. The services answer on subscription, and ten rounds of the
// scheduler let those answers through before the fields are filled, so the input goes into a
// loaded model.
std::shared_ptr<PaymentWizardViewModel> completeDomesticWizard(const std::shared_ptr<TestScheduler>& ui) {
    const auto a = paymentstest::PickerAccount::make("A");
    PaymentWizardViewModel::Services services;
    services.accounts = [a] { return Just(PaymentWizardViewModel::Accounts{a}).setFailureType<Error>(); };
    services.profile = [] { return Just(contract::ProfileParameters{}).setFailureType<Error>(); };
    services.payments = std::make_shared<SummaryDefaults>();
    services.scheduler = ui;
    auto model = std::make_shared<PaymentWizardViewModel>(
        std::make_shared<RecipientFormViewModel>(PaymentType::domestic),
        std::make_shared<StandingOrdersViewModel>(), services);
    for (int i = 0; i < 10; ++i)
        ui->advance();
    auto& recipient = *model->recipientViewModel.get();
    recipient.recipientAddressViewModel.get()->address =
        Address("Meier", "Weg", "1", "3000", "Bern", "CH", false);
    recipient.beneficiaryAccountViewModel.get()->accountNumber = "CH9300762011623852957";
    model->fromAccount = a;
    model->amountFormatter.get()->amount = Decimal::parse("12.50");
    return model;
}

TEST(PaymentWizardHandOver, TheSignedOrderOpensTheSuccessScreenWithItsRecordAndClearsTheSigningFlags) {
    paymentstest::PickerTestEnvironment environment;
    fixtures::ensureFontProvider();
    const auto ui = std::make_shared<TestScheduler>();
    const auto core = std::make_shared<AppCore>(ui);
    const auto root = std::make_shared<NavigationModel>(ui);
    root->present(*URL::parse("//payments/domestic"), {}, NavigationModel::NavigationType::fullScreen);
    ui->advance();
    const auto wizardLevel = root->child();
    ASSERT_NE(wizardLevel, nullptr);
    const auto model = completeDomesticWizard(ui);
    // Main-queue work of the view goes to the same test scheduler through MainQueueSchedulerKey,
    // so the loop below drives the model, the view and the navigation together.
    TestHost host(NavigationStack(AnyView(PaymentWizard{[model] { return model; }}))
                      .environmentObject(core)
                      .environmentObject(wizardLevel)
                      .environment<MainQueueSchedulerKey>(ui));
    host.runUntilIdle();
    std::vector<NavigationModel::State> presented;
    // Picks out the success screen, since other addresses can pass through the same publishers. It
    // is attached to root and to the wizard's level, so it doesn't matter which of the two
    // presents the screen, and a second opening on either would make the count two.
    auto watch = [&presented](const std::optional<NavigationModel::State>& state) {
        if (state && state->url.absoluteString() == "//payments/paymentSuccess")
            presented.push_back(*state);
    };
    auto onRoot = root->state.publisher().sink(watch);
    auto onWizard = wizardLevel->state.publisher().sink(watch);

    // The signing screen: a valid signature, shown as the short confirmation.
    model->transactionSigningRequired = true;
    model->signingValidated = true;
    model->showPaymentConfirmedView = true;
    // The view goes first in each round: it has to notice the three flags before there is work for
    // the scheduler.
    for (int i = 0; i < 5; ++i) {
        host.runUntilIdle();
        ui->advance();
    }
    ASSERT_EQ(presented.size(), 1u) << "the success screen opens once";
    // The pointer form gives null for another type instead of throwing, so the assertion below can
    // report it.
    const auto* data = std::any_cast<PaymentSummaryData>(&presented[0].data);
    ASSERT_NE(data, nullptr) << "with the wizard's record as its data";
    EXPECT_TRUE(data->isTransactionSigning);
    EXPECT_TRUE(data->showPaymentConfirmed);
    EXPECT_EQ(data->toAccount.name, "Meier");
    EXPECT_EQ(presented[0].type, NavigationModel::NavigationType::fullScreen);
    // The order of the hand-over shows here. The record's isTransactionSigning stays false until
    // signingValidated is set, so the record has to be taken before the flags are cleared; the
    // other way round it would say the order was not signed.
    EXPECT_FALSE(model->transactionSigningRequired.get());
    EXPECT_FALSE(model->signingValidated.get());
}

// A record needs a debit account and a complete recipient. For a domestic payment that is the
// typed name and account number, for a transfer the chosen credit account; with one of them
// missing there is no record rather than a half-filled one.
TEST(PaymentSummaryRecord, NamesBothPartiesOrIsAbsent) {
    paymentstest::PickerTestEnvironment environment;
    const auto ui = std::make_shared<TestScheduler>();
    const auto a = paymentstest::PickerAccount::make("A");
    const auto b = paymentstest::PickerAccount::make("B");
    struct Case {
        const char* what;
        PaymentType kind;
        std::string name, iban;
        bool debit, credit;
        // Does two jobs: a value is the expected recipient, and nullopt says that no record is
        // expected.
        std::optional<AccountDetails> to;
    };
    // The first row is typed with a small ch and comes back as CH9300762011623852957, so the
    // record holds the capital form.
    const std::vector<Case> cases{
        {"domestic", PaymentType::domestic, "Meier", "ch9300762011623852957", true, false,
         AccountDetails{"Meier", "CH9300762011623852957"}},
        {"no name", PaymentType::domestic, "", "CH9300762011623852957", true, false, std::nullopt},
        {"no account number", PaymentType::domestic, "Meier", "", true, false, std::nullopt},
        {"no debit account", PaymentType::domestic, "Meier", "CH9300762011623852957", false, false,
         std::nullopt},
        {"transfer", PaymentType::accountTransfer, "", "", true, true,
         AccountDetails{b->accountOwnerName(), b->displayCategory()}},
        {"transfer without credit account", PaymentType::accountTransfer, "", "", true, false, std::nullopt},
    };
    for (const auto& c : cases) {
        PaymentWizardViewModel::Services services;
        services.accounts = [a, b] {
            return Just(PaymentWizardViewModel::Accounts{a, b}).setFailureType<Error>();
        };
        services.profile = [] { return Just(contract::ProfileParameters{}).setFailureType<Error>(); };
        services.payments = std::make_shared<SummaryDefaults>();
        services.scheduler = ui;
        auto model =
            std::make_shared<PaymentWizardViewModel>(std::make_shared<RecipientFormViewModel>(c.kind),
                                                     std::make_shared<StandingOrdersViewModel>(), services);
        for (int i = 0; i < 10; ++i)
            ui->advance();
        auto& recipient = *model->recipientViewModel.get();
        recipient.recipientAddressViewModel.get()->address =
            Address(c.name, "Weg", "1", "3000", "Bern", "CH", false);
        recipient.beneficiaryAccountViewModel.get()->accountNumber = c.iban;
        model->fromAccount = c.debit ? a : nullptr;
        model->toAccount = c.credit ? b : nullptr;
        model->amountFormatter.get()->amount = Decimal::parse("12.50");
        model->transactionSigningRequired = true;
        ui->advance();

        const auto data = model->paymentSummaryData();
        // Compares presence first and stops on a mismatch, so c.to is dereferenced below only when
        // it holds a value.
        ASSERT_EQ(data.has_value(), c.to.has_value()) << c.what;
        if (!data)
            continue;
        EXPECT_EQ(data->toAccount, *c.to) << c.what;
        EXPECT_EQ(data->fromAccount, (AccountDetails{a->accountOwnerName(), a->displayCategory()})) << c.what;
        EXPECT_EQ(data->amount, Amount(Decimal::parse("12.50").value(), "CHF")) << c.what;
        EXPECT_EQ(data->paymentType, c.kind) << c.what;
        EXPECT_FALSE(data->isTransactionSigning) << c.what << ": asked for, not yet signed";
        // The record is built anew by each call: data, taken earlier, keeps false, while the
        // second call sees the new flag without another round of the scheduler.
        model->signingValidated = true;
        EXPECT_TRUE(model->paymentSummaryData()->isTransactionSigning) << c.what;
    }
}

} // namespace
} // namespace hvk
