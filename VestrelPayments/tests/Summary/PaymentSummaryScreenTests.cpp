// The success screen as the user sees it: the three rows of the full summary with their colours,
// the short confirmation's two rows, the signing banner, the headline's kind, the e-bill offer with
// its action sheet and outcome banners, the portal pushed from a checked address, and the tiles
// that open a new payment or the scanner in place of the summary and the screen it covers.
#include "Api/ControllablePayments.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/InputTestSupport.h"
#include "VestrelPayments/Summary/PaymentSummaryData.h"
#include "VestrelPayments/Summary/PaymentSummaryView.h"
#include "VestrelPayments/Summary/PaymentSummaryViewModel.h"
#include "VestrelPayments/tests/PickerTestEnvironment.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using paymentstest::PendingCalls;
using SummaryModel = PaymentSummaryViewModel;

// The record the tests in this fixture start from, dated 20,442 whole days after the epoch, which
// is 20 December 2025. State, recurrence and the signing and confirmation flags keep their
// defaults, so a test that depends on one sets it on its own copy.
PaymentSummaryData order(PaymentType type = PaymentType::domestic) {
    PaymentSummaryData data;
    data.toAccount = {.name = "Immobilien Seeblick AG", .type = "CH9300762011623852957"};
    data.fromAccount = {.name = "Regula Brunner", .type = "Haushalt"};
    data.amount = Amount(Decimal::parse("1850.00").value(), "CHF");
    data.paymentType = type;
    data.executionDate = Date::fromTimeIntervalSince1970(1'766'188'800);
    return data;
}

// Nothing here moves by itself. The navigation levels and the five loaders run on one test
// scheduler, and a request stays open in its PendingCalls member until the test answers it, so a
// test can look at the screen between request and answer.
struct PaymentSummaryScreenLayout : ::testing::Test {
    paymentstest::PickerTestEnvironment environment;
    std::shared_ptr<TestScheduler> ui = std::make_shared<TestScheduler>();
    std::shared_ptr<NavigationModel> root = std::make_shared<NavigationModel>(ui);
    PendingCalls<ContractResponse> contracts;
    PendingCalls<std::string> ids;
    PendingCalls<bool> registrations;
    PendingCalls<SubscriptionData> lookups;
    PendingCalls<BillerDataResponse> subscriptions;

    void SetUp() override { fixtures::ensureFontProvider(); }

    // P appears in the parameter only as P::Processor, from which C++ can't deduce it, so the
    // caller names the provider type and the lambda converts to that type's processor. The
    // scheduler ties the provider's work to ui->advance().
    template <class P> std::shared_ptr<P> provider(typename P::Processor processor) {
        typename P::Configuration configuration;
        configuration.scheduler = ui;
        return std::make_shared<P>(configuration, std::move(processor));
    }

    // Builds a model whose requests end in the fixture's pending calls. The lambdas capture the
    // fixture, so the model must not load after the test has ended. They ignore their input: a
    // test sees that a request was made, not what was sent with it. The record is taken by value,
    // so a caller can change its own and build a second model from it.
    std::shared_ptr<SummaryModel> model(PaymentSummaryData data) {
        SummaryModel::Loaders loaders;
        loaders.contract =
            provider<SummaryModel::ContractProvider>([this](const Void&) { return contracts.next(); });
        loaders.ebillId = provider<SummaryModel::EBillIdProvider>([this](const Void&) { return ids.next(); });
        loaders.registrationStatus = provider<SummaryModel::RegistrationStatusProvider>(
            [this](const std::string&) { return registrations.next(); });
        loaders.subscriptionData = provider<SummaryModel::SubscriptionDataProvider>(
            [this](const SummaryModel::SubscriptionDataInput&) { return lookups.next(); });
        loaders.subscribe = provider<SummaryModel::SubscribeProvider>(
            [this](const SummaryModel::SubscribeInput&) { return subscriptions.next(); });
        loaders.portalAllowList = {*URL::parse("https://www.demo.invalid/")};
        return std::make_shared<SummaryModel>(std::move(data), std::move(loaders));
    }

    // The view gets a closure returning the model the test already holds, so a flag written by the
    // test reaches the screen and the effect of a tap can be read back. The navigation stack lets
    // a push show up as a further screen. Without a level the view works on root.
    std::unique_ptr<TestHost> show(std::shared_ptr<SummaryModel> viewModel,
                                   std::shared_ptr<NavigationModel> level = nullptr) {
        auto host = std::make_unique<TestHost>(
            NavigationStack(AnyView(PaymentSummaryView{[viewModel] { return viewModel; }}))
                .environmentObject(AppCore::sharedPointer())
                .environmentObject(level ? level : root));
        settle(*host);
        return host;
    }

    void settle(TestHost& host) {
        // Work run by the scheduler can change the view, and the view's own pass can schedule more
        // work, so the two alternate. Three rounds bound the loop; a longer chain of reactions
        // needs another call.
        for (int i = 0; i < 3; ++i) {
            ui->advance();
            host.runUntilIdle();
        }
    }

    /// The colour of the headline's icon: the confirmation's kind.
    static std::optional<Color> headlineColour(TestHost& host) {
        // Takes the first image in the tree as the headline's icon. An image placed ahead of it
        // would be measured in its stead.
        return host.findAll(byKind(ElementKind::image)).at(0).foregroundColor();
    }

    /// The colour of a text, where its row shows it.
    static std::optional<Color> colourOf(TestHost& host, const std::string& text) {
        return host.find(byText(text)).foregroundColor();
    }
};

// The colour that varies is the recipient's: strong in the two domestic cases, quiet for the
// account transfer, where it matches the debit account's name. Each case gets its own record,
// model and host, so nothing carries over from the one before.
TEST_F(PaymentSummaryScreenLayout, TheFullSummaryListsAmountRecipientAndDebitAccountWithTheirColours) {
    const auto strong = ColorAssets::typographyText();
    const auto quiet = ColorAssets::typographyTextSecondary();
    struct Case {
        const char* what;
        PaymentType kind;
        bool standingOrder;
        Color amount, recipient;
    };
    const std::vector<Case> cases{
        {"a domestic payment", PaymentType::domestic, false, strong, strong},
        {"a standing order: its recurrence under the amount", PaymentType::domestic, true, strong, strong},
        {"an account transfer: the recipient not inverted", PaymentType::accountTransfer, false, strong,
         quiet},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto data = order(c.kind);
        // These two texts are what sets the second case apart from the first. The checks below
        // compare their presence with standingOrder, so the same lines prove that they show here
        // and are absent in the other two cases.
        if (c.standingOrder) {
            data.repetition = L10n::payment_wizard_standing_order_every_month();
            data.nextExecution = "Next execution 01 Feb 2027";
        }
        auto host = show(model(data));
        EXPECT_EQ(headlineColour(*host), ColorAssets::semanticPositive500());
        for (const auto* row : {"payment_summary_amount", "payment_summary_to", "payment_summary_from"})
            EXPECT_TRUE(host->exists(byIdentifier(row))) << row;
        // This label belongs to the short confirmation, so its absence shows that the full layout
        // was chosen.
        EXPECT_FALSE(host->exists(byText("Account no.")));
        EXPECT_EQ(host->exists(byText(L10n::payment_wizard_standing_order_every_month())), c.standingOrder);
        EXPECT_EQ(host->exists(byText("Next execution 01 Feb 2027")), c.standingOrder);
        // Without lines below, a row's top text keeps the plain colour: only the recurrence changes it.
        if (c.standingOrder) {
            EXPECT_EQ(colourOf(*host, data.amount.description()), strong);
            EXPECT_EQ(colourOf(*host, L10n::payment_wizard_standing_order_every_month()), quiet);
        }
        EXPECT_EQ(colourOf(*host, "Immobilien Seeblick AG"), c.recipient);
        EXPECT_EQ(colourOf(*host, "Regula Brunner"), quiet) << "the debit account is never inverted";
        EXPECT_FALSE(host->exists(byIdentifier("payment_summary_signed_banner")));
    }
}

// With both flags set the short confirmation wins: its two rows replace the full ones and the
// signing banner stays away, although the model's showSuccessBanner is true for such a record.
TEST_F(PaymentSummaryScreenLayout, TheShortConfirmationShowsAmountAndAccountNumberWithoutTheSigningBanner) {
    auto data = order();
    data.showPaymentConfirmed = true;
    data.isTransactionSigning = true;
    auto host = show(model(data));
    EXPECT_TRUE(host->exists(byText(L10n::generic_amount() + ":")));
    EXPECT_TRUE(host->exists(byText(data.amount.description())));
    EXPECT_TRUE(host->exists(byText("Account no.")));
    EXPECT_TRUE(host->exists(byText("CH9300762011623852957")));
    EXPECT_FALSE(host->exists(byIdentifier("payment_summary_amount")));
    EXPECT_FALSE(host->exists(byIdentifier("payment_summary_signed_banner")));

    // The signing flag is still set on this copy. Clearing the confirmation flag alone brings the
    // banner, so it was the layout that held it back.
    data.showPaymentConfirmed = false;
    auto signedHost = show(model(data));
    EXPECT_TRUE(signedHost->exists(byText(L10n::payment_summary_sign_trxs_success_message_title())));
}

// Two conditions have to meet for a warning: state 30 or 31, and no authorisation. State 30 stands
// on both sides of the table, a warning when unauthorised and a success when authorised, and 33 is
// a success even without authorisation.
TEST_F(PaymentSummaryScreenLayout, OnlyAnUnauthorisedOrderWaitingForASignatureIsAWarning) {
    struct Case {
        std::int64_t state;
        bool authorised;
        Color kind;
    };
    const auto warning = ColorAssets::semanticWarning500();
    const auto success = ColorAssets::semanticPositive500();
    for (const auto& c : std::vector<Case>{
             {30, false, warning}, {31, false, warning}, {30, true, success}, {33, false, success}}) {
        auto data = order();
        // The same text goes with all four rows, so it can't be what separates the colours.
        data.paymentState = PaymentState{c.state, "Signatur fehlt"};
        data.isAuthorised = c.authorised;
        auto host = show(model(data));
        EXPECT_EQ(headlineColour(*host), c.kind) << c.state << (c.authorised ? " authorised" : "");
    }
}

// Follows one offer through its life. The e-bill id, contract and registration are answered, which
// leads to one biller lookup; the biller found brings up the tile; the tile opens an alert;
// confirming it sends the subscription, whose answer removes the tile and shows the banner. The
// settling in between lets the next request start.
TEST_F(PaymentSummaryScreenLayout, TheOfferAsksFirstAndIsGoneForGoodOnceTheSubscriptionAnswered) {
    const auto offered = model(order());
    auto host = show(offered);
    ids.answer("E-7");
    settle(*host);
    ContractResponse paynet;
    paynet.profileParameters.paynetEnabled = true;
    contracts.answer(paynet);
    registrations.answer(true);
    settle(*host);
    ASSERT_EQ(lookups.count(), 1u);
    EXPECT_FALSE(host->exists(byIdentifier("payment_summary_ebill_offer"))) << "not before a biller is found";
    lookups.answer(SubscriptionData{"CH9300762011623852957", "B-41", "E-7", std::nullopt});
    settle(*host);
    host->find(byIdentifier("payment_summary_ebill_offer")).interactiveAncestor().tap();
    settle(*host);
    EXPECT_TRUE(offered->showEBillSubscriptionAlert.value());
    const auto sheet = host->find(byKind(ElementKind::alert));
    EXPECT_EQ(sheet.text(), L10n::payment_summary_add_biller_dialog_heading());
    EXPECT_EQ(sheet.value(), L10n::payment_summary_add_biller_dialog_message("Immobilien Seeblick AG"));
    host->find(byText(L10n::generic_add_voice())).tap();
    settle(*host);
    ASSERT_EQ(subscriptions.count(), 1u);
    // The request is open but unanswered here, so what removes the tile below is the answer and
    // not the tap.
    EXPECT_TRUE(host->exists(byIdentifier("payment_summary_ebill_offer"))) << "still offered while it runs";
    subscriptions.answer(BillerDataResponse{true, std::nullopt});
    settle(*host);
    EXPECT_FALSE(host->exists(byIdentifier("payment_summary_ebill_offer")));
    EXPECT_TRUE(host->exists(byText(L10n::payment_summary_subscribe_biller_info_title())));
    EXPECT_FALSE(host->exists(byText(L10n::payment_summary_subscribe_biller_error_title())));
}

// The flags are written straight into the model, so the banners are checked apart from the
// requests that would raise them.
TEST_F(PaymentSummaryScreenLayout, TheBannersFollowTheirFlagsBothWays) {
    const auto viewModel = model(order(PaymentType::accountTransfer));
    auto host = show(viewModel);
    EXPECT_FALSE(host->exists(byText(L10n::payment_summary_subscribe_biller_error_title())));
    EXPECT_FALSE(host->exists(byText(L10n::payment_summary_subscribe_biller_info_title())));
    viewModel->showEBillSubscriptionErrorBanner = true;
    settle(*host);
    EXPECT_TRUE(host->exists(byText(L10n::payment_summary_subscribe_biller_error_title())));
    EXPECT_TRUE(host->exists(byText(L10n::payment_summary_subscribe_biller_error_message())));
    viewModel->showEBillSubscriptionErrorBanner = false;
    viewModel->showEBillSubscriptionBanner = true;
    settle(*host);
    EXPECT_FALSE(host->exists(byText(L10n::payment_summary_subscribe_biller_error_title())));
    EXPECT_TRUE(host->exists(byText(L10n::payment_summary_subscribe_biller_info_message())));
    // The information banner can be closed, which clears its flag.
    host->find(byIdentifier("status_banner_close")).tap();
    settle(*host);
    // Closing has to write back to the model; a banner merely hidden by the view would leave the
    // flag set.
    EXPECT_FALSE(viewModel->showEBillSubscriptionBanner.value());
    EXPECT_FALSE(host->exists(byText(L10n::payment_summary_subscribe_biller_info_title())));
}

TEST_F(PaymentSummaryScreenLayout, APortalAddressIsPushedOnlyOnceTheModelHoldsIt) {
    const auto viewModel = model(order(PaymentType::accountTransfer));
    auto host = show(viewModel);
    // A baseline, so the test holds however many screens the stack shows by itself; the push has
    // to add exactly one.
    const auto screens = host->findAll(byKind(ElementKind::navigationScreen)).size();
    viewModel->showEBillSubscriptionErrorBanner = true;
    settle(*host);
    EXPECT_EQ(host->findAll(byKind(ElementKind::navigationScreen)).size(), screens) << "no address, no push";
    viewModel->route = URL::parse("https://www.demo.invalid/ebill");
    settle(*host);
    EXPECT_EQ(host->findAll(byKind(ElementKind::navigationScreen)).size(), screens + 1)
        << "the portal is pushed";
}

// With the list and the summary presented, root shows the list and the list's own state describes
// the summary. A tile has to end that state and then fill it with its route: for the scanner,
// list->state goes from //payments/paymentSuccess to //payments/scan while root goes on presenting
// the list.
TEST_F(PaymentSummaryScreenLayout, TheTilesOpenTheNextPaymentInPlaceOfTheSummary) {
    for (const auto& [tile, route] : std::vector<std::pair<std::string, std::string>>{
             {"payment_summary_new_payment", "//payments/payment"},
             {"payment_summary_scan_invoice", "//payments/scan"}}) {
        SCOPED_TRACE(tile);
        // The sent form has closed itself; the summary shows where it was, over the list.
        root = std::make_shared<NavigationModel>(ui);
        root->present(*URL::parse("//payments/pending"), {}, NavigationModel::NavigationType::fullScreen);
        // The list's level has to exist before the next present, which is called on root again but
        // lands on the topmost level, as list->child() shows.
        ui->advance();
        root->present(*URL::parse("//payments/paymentSuccess"), order(),
                      NavigationModel::NavigationType::fullScreen);
        ui->advance();
        const auto list = root->child();
        const auto summaryLevel = list->child();
        ASSERT_NE(summaryLevel, nullptr);
        summaryLevel->noteOnScreen(); // as the window showing it: its dismissal waits for the report
        auto host = show(model(order(PaymentType::accountTransfer)), summaryLevel);
        host->find(byIdentifier(tile)).interactiveAncestor().tap();
        ui->advance();
        EXPECT_FALSE(list->isPresenting.value()) << "the summary closes first";
        // Plays the window's report that the summary has gone. The next screen is expected after
        // this report and not before it, because the level was noted as on screen.
        NavigationModel::presentationDidDismiss(summaryLevel->number());
        ui->advance();
        ASSERT_TRUE(root->isPresenting.value()) << "the list stays";
        ASSERT_TRUE(list->state.value());
        EXPECT_EQ(list->state.value()->url.absoluteString(), route);
        EXPECT_EQ(list->state.value()->type, NavigationModel::NavigationType::fullScreen);
        // Dismissals are tracked by static functions of NavigationModel, beyond the life of this
        // round's root. Closing everything and letting a second pass gives leftover work time to
        // run before the next tile.
        root->dismissAll();
        ui->advance();
        ui->advance(std::chrono::seconds(1));
    }
}

// The counterpart to the tiles: the close button ends the summary and opens nothing in its place,
// so list->isPresenting turns false while root->isPresenting stays true.
TEST_F(PaymentSummaryScreenLayout, OkClosesTheSummaryAndLeavesTheScreenUnderIt) {
    root = std::make_shared<NavigationModel>(ui);
    root->present(*URL::parse("//payments/approve"), {}, NavigationModel::NavigationType::fullScreen);
    ui->advance();
    root->present(*URL::parse("//payments/paymentSuccess"), order(),
                  NavigationModel::NavigationType::fullScreen);
    ui->advance();
    const auto list = root->child();
    const auto summaryLevel = list->child();
    summaryLevel->noteOnScreen();
    auto host = show(model(order(PaymentType::accountTransfer)), summaryLevel);
    host->find(byIdentifier("payment_summary_close")).interactiveAncestor().tap();
    ui->advance();
    NavigationModel::presentationDidDismiss(summaryLevel->number());
    // A whole second passes before the checks, so that a delayed pass of the close which took the
    // list along would show up.
    ui->advance(std::chrono::seconds(1));
    EXPECT_FALSE(list->isPresenting.value()) << "the summary closed";
    EXPECT_TRUE(root->isPresenting.value()) << "the list it was opened from stays";
    // A static count, not one of this root alone; zero means that the report above was matched to
    // the waiting close.
    EXPECT_EQ(NavigationModel::pendingDismissCompletionCount(), 0u);
}

} // namespace
} // namespace hvk
