// The pillar 3a section and screens: the section's three states and its retry, the title by the
// number of owners, the deposit box for partly paid, reached and overpaid limits (VoiceOver reads
// what is shown), the bar within its scale; the details' banner, limit rows and one section per
// pillar 3a account with its custody accounts; the information screen's two explanations.
#include "Module/AccountsTestSupport.h"
#include "VestrelAccounts/FinancialOverview/AssetsViewModel.h"
#include "VestrelAccounts/FinancialOverview/Pillar3aDetailsView.h"
#include "VestrelAccounts/FinancialOverview/Pillar3aSection.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/BindingHelpers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "dispatch/TestScheduler.h"
#include "ui/DynamicType.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk::accountstest::pillar3atest {
namespace {

// The parts of an account that matter to pillar 3a; by default a cash account of owner o1 that
// counts as pillar 3a and has no link or description.
struct Owned {
    std::string id;
    std::string ownerId = "o1";
    AccountType type = AccountType::account;
    bool pillar3a = true;
    std::optional<std::string> linkedAccountId = std::nullopt;
    std::optional<std::string> description = std::nullopt;
    std::string balance = "100";
};

// The number is "1.2." plus the id, so the account C1 can be found on a screen by the text 1.2.C1.
// Any owner id other than o1 gets the second name, and the one balance serves for both balance
// arguments.
Account owned(const Owned& a) {
    Account::Permissions permissions;
    permissions.viewAccountStatement = true;
    const Amount balance(*Decimal::parse(a.balance), "CHF");
    return Account(a.id, "1.2." + a.id, std::nullopt, std::nullopt, a.type,
                   Account::Group{6, "Vorsorge", 4, false}, a.ownerId,
                   a.ownerId == "o1" ? "Anna Muster" : "Beat Beispiel", balance, balance, std::nullopt,
                   permissions, std::nullopt, true, a.linkedAccountId, a.description, a.pillar3a,
                   std::nullopt, std::nullopt);
}

// The main owner is always Anna Muster with id o1, matching the default in Owned, so a test makes
// an account foreign by giving it another ownerId. The total is fixed and doesn't follow from the
// accounts passed in.
AccountsResponse accountsOf(std::vector<Account> accounts) {
    return AccountsResponse("Anna Muster", "o1", *Decimal::parse("114552.65"), std::nullopt, std::nullopt,
                            std::move(accounts), std::nullopt);
}

Amount chf(const char* value) {
    return Amount(*Decimal::parse(value), "CHF");
}

// An argument without a value leaves its field unset, which is how the tests describe an answer
// that lacks an amount. The three amounts aren't checked against each other, so remaining has to
// be given to fit paid and maximum where that matters.
RetirementLimitsResponse limitsOf(std::optional<const char*> paid, std::optional<const char*> maximum,
                                  std::optional<const char*> remaining) {
    RetirementLimitsResponse limits;
    if (paid)
        limits.alreadyPaid = chf(*paid);
    if (maximum)
        limits.maximumAmount = chf(*maximum);
    if (remaining)
        limits.remainingAmount = chf(*remaining);
    return limits;
}

// Feeds a real AssetsViewModel from the fake api and a scheduler that moves on demand. A test sets
// api->retirementLimits first, then calls make(), then hosts a view, so the model already holds
// its limits or its error when the view is first drawn.
class Pillar3aTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::useDesignFonts();
        processApi();
        // The login state lives in the shared AppCore, so TearDown has to set it back or it would
        // leak into later tests.
        AppCore::shared().authenticationState = AuthState::loggedIn{true};
        // A partly paid year, 7258.00 - 5000.00 = 2258.00, is the start for each test that doesn't
        // set its own limits.
        api->retirementLimits = limitsOf("5000.00", "7258.00", "2258.00");
    }
    void TearDown() override { AppCore::shared().authenticationState = AuthState::notAuthenticated{}; }

    // Returns a model that has settled: the accounts are set after construction and the scheduler
    // is then run, so the limits request has been answered by the time this returns.
    std::shared_ptr<AssetsViewModel> make(std::vector<Account> accounts) {
        AssetsViewModel::Dependencies dependencies;
        dependencies.accountsService = api;
        // Capturing this is fine because the models are locals of the test bodies, and the fixture
        // outlives those.
        dependencies.combinedAssetsService = [this] { return api; };
        dependencies.scheduler = scheduler;
        // Cards and configuration answer at once with empty values, so neither can hold up or fail
        // the loading.
        dependencies.cards = [](bool) { return Just(AssetsViewModel::Cards{}).setFailureType<Error>(); };
        dependencies.configuration = [] {
            return Just(ContovistaConfigurationResponse{}).setFailureType<Error>();
        };
        auto model = std::make_shared<AssetsViewModel>(std::move(dependencies));
        model->accountsResponse = accountsOf(std::move(accounts));
        run();
        return model;
    }
    // Advances several times and not once, so that work queued by earlier work gets its turn as
    // well.
    void run() {
        for (int i = 0; i < 4; ++i)
            scheduler->advance();
    }
    // The views read the model from the environment and not from a parameter, so the same model
    // has to be put in here for the section, the details and the information screen.
    static AnyView screen(AnyView content, const std::shared_ptr<AssetsViewModel>& model) {
        return NavigationStack(std::move(content))
            .environmentObject(model)
            .environmentObject(AppCore::sharedPointer())
            .environmentObject(AppCore::shared().navigationModel);
    }
    static AnyView section(const std::shared_ptr<AssetsViewModel>& model) {
        return screen(List({AnyView(Pillar3aSection{.paddingSectionTop = 0})}), model);
    }
    static AnyView details(const std::shared_ptr<AssetsViewModel>& model) {
        return screen(AnyView(Pillar3aDetailsView()), model);
    }
    /// The texts shown inside the element of `identifier`, in reading order.
    static std::vector<std::string> textsOf(TestHost& host, const char* identifier) {
        return fixtures::visibleTexts(host.find(byIdentifier(identifier)).element());
    }
    // Gives the progress as the text that accessibility reads, so tests compare it with
    // std::to_string, which has six decimals: 5000 of 7258 is "0.688895". No value means that the
    // bar is missing or carries none.
    static std::optional<std::string> progressOf(TestHost& host, const char* identifier) {
        const auto found = host.findIfAny(byIdentifier(identifier));
        if (!found)
            return std::nullopt;
        return found->element().extras().value;
    }

    const std::vector<Account> mainPillar{owned({.id = "P1"})};
    std::shared_ptr<FakeAccountsApi> api = processApi();
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
};

TEST_F(Pillar3aTest, TheBarMeasuresThePaidAmountWithinTheMaximum) {
    struct Case {
        std::optional<const char*> paid, maximum;
        std::optional<double> progress;
    };
    // The progress is paid divided by maximum, kept between 0 and 1: 8000 / 7056 is about 1.13 and
    // becomes 1, and a negative payment becomes 0. A maximum of zero or less can't be divided by
    // in a useful way and gives no progress, and neither does a missing amount.
    const Case cases[] = {
        {"5000", "10000", 0.5},
        {"8000", "7056", 1.0}, // overpaid: full, not beyond
        {"-100", "7056", 0.0},
        {"7056", "7056", 1.0},
        {"100", "0", std::nullopt},
        {"100", "-5", std::nullopt},
        {std::nullopt, "7056", std::nullopt},
        {"100", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.paid.value_or("-")) + " of " + c.maximum.value_or("-"));
        // The remaining amount is "0" in all cases, so the expected values depend on paid and
        // maximum alone.
        EXPECT_EQ(pillar3aDepositProgress(limitsOf(c.paid, c.maximum, "0")), c.progress);
    }
}

TEST_F(Pillar3aTest, LoadingWinsOverAnErrorAndTheRetryAsksForTheMainOwnersCashAccount) {
    api->retirementLimits = std::nullopt; // fails
    // The custody account comes first and is pillar 3a too, so a retry that simply took the first
    // pillar 3a account would ask for C1 and fail the test.
    auto model =
        make({owned({.id = "C1", .type = AccountType::retirementCustodyAccount}), owned({.id = "P1"})});
    TestHost host(section(model));
    ASSERT_TRUE(host.exists(byIdentifier("pillar3a_section_not_available")));
    EXPECT_TRUE(
        host.exists(byText(L10n::accounts_financial_overview_pillar3a_summary_not_available_title())));
    EXPECT_FALSE(host.exists(byIdentifier("pillar3a_section_row")));

    // Forgets the request that make() caused, so that the list checked below holds the retry's
    // request alone. The limits are then set so that this second request succeeds.
    api->resetCalls();
    api->retirementLimits = limitsOf("5000.00", "7258.00", "2258.00");
    // The loading flag is set by hand while the error from the first request is still stored,
    // which puts both states in the model at once.
    model->retirementLimitsAreLoading = true;
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byIdentifier("pillar3a_section_loading")))
        << "loading wins over the stored error";
    model->retirementLimitsAreLoading = false;
    host.runUntilIdle();

    // The button is there again because the stored error survived the loading phase.
    host.find(byText(L10n::general_data_cant_be_loaded_screen_button_text())).tap();
    // First the scheduler delivers the answer to the model, then the host draws it; the other way
    // round the deposit box wouldn't be there yet.
    run();
    host.runUntilIdle();
    ASSERT_EQ(api->getRetirementLimitsCalls, std::vector<std::string>{"P1"})
        << "the cash account, not the custody one";
    EXPECT_TRUE(host.exists(byIdentifier("pillar3a_section_deposit_box")));
}

TEST_F(Pillar3aTest, ARetryWithoutAPillar3aAccountOfTheMainOwnerDoesNothing) {
    api->retirementLimits = std::nullopt;
    auto model = make({owned({.id = "P1"})});
    // Replaces the accounts after loading, so the one pillar 3a account left belongs to o2 and the
    // retry has no account to ask for.
    model->accountsResponse = accountsOf({owned({.id = "B1", .ownerId = "o2"})});
    // The error is set directly, so the section shows its retry button whatever the change of
    // accounts did to the provider.
    model->retirementLimitsProvider->error = Error(APIError::timeout());
    // Comes after the changes above, so that a request caused by them isn't taken for one from the
    // retry.
    api->resetCalls();
    TestHost host(section(model));
    host.find(byText(L10n::general_data_cant_be_loaded_screen_button_text())).tap();
    run();
    EXPECT_TRUE(api->getRetirementLimitsCalls.empty());
}

TEST_F(Pillar3aTest, TheTitleNamesTheMainOwnerAndTellsWhenThereAreSeveralOwners) {
    const auto name = std::string("Anna Muster");
    {
        // Two accounts of one owner still count as a single owner, so the plain title is used.
        auto model = make({owned({.id = "P1"}), owned({.id = "A1", .pillar3a = false})});
        TestHost host(section(model));
        const auto title = uppercasedText(L10n::accounts_financial_overview_pillar3a_section_title(name));
        ASSERT_TRUE(host.exists(byText(title)));
        // The title is drawn in upper case, but VoiceOver gets the text in its normal spelling.
        EXPECT_EQ(host.find(byText(title)).accessibilityLabel(),
                  L10n::accounts_financial_overview_pillar3a_section_title(name));
    }
    // The second owner's account isn't pillar 3a, yet it counts: the title depends on the owners
    // of all accounts. In this form the spoken title has a text of its own and isn't just the
    // shown one in normal case.
    auto model = make({owned({.id = "P1"}), owned({.id = "A1", .pillar3a = false}),
                       owned({.id = "B1", .ownerId = "o2", .pillar3a = false})});
    TestHost host(section(model));
    const auto title = uppercasedText(L10n::accounts_financial_overview_pillar3a_summary_section_title(name));
    ASSERT_TRUE(host.exists(byText(title)));
    EXPECT_EQ(host.find(byText(title)).accessibilityLabel(),
              L10n::accounts_financial_overview_pillar3a_section_title_voice(name));
}

TEST_F(Pillar3aTest, TheDepositBoxShowsPaidAndRemainingOrOverpaidAsTheScreenReadsThem) {
    struct Case {
        const char* name;
        RetirementLimitsResponse limits;
        const char* shownRemaining;
        bool overpaid;
        std::optional<std::string> progress;
    };
    // Remaining is maximum less paid: 7056 - 8000 = -944 is shown as 944.00 with the overpaid
    // label, and a paid amount of -50 leaves 7106.00. The bar stops at 1 and 0 in these two cases,
    // and reaching the limit exactly doesn't count as overpaid.
    const Case cases[] = {
        {"partly paid", limitsOf("5000.00", "7258.00", "2258.00"), "2258.00", false,
         std::to_string(5000.0 / 7258.0)},
        {"reached", limitsOf("7056.00", "7056.00", "0.00"), "0.00", false, std::to_string(1.0)},
        {"overpaid", limitsOf("8000.00", "7056.00", "-944.00"), "944.00", true, std::to_string(1.0)},
        {"paid back", limitsOf("-50.00", "7056.00", "7106.00"), "7106.00", false, std::to_string(0.0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        api->retirementLimits = c.limits;
        auto model = make(mainPillar);
        TestHost host(section(model));
        ASSERT_TRUE(host.exists(byIdentifier("pillar3a_section_deposit_box")));
        const auto remaining = host.find(byIdentifier("pillar3a_section_remaining"));
        const auto texts = fixtures::visibleTexts(remaining.element());
        ASSERT_FALSE(texts.empty());
        EXPECT_NE(texts.front().find(c.shownRemaining), std::string::npos) << texts.front();
        // The minus sign must not show, since the label and the colour already say that the amount
        // is overpaid.
        EXPECT_EQ(texts.front().find('-'), std::string::npos) << "no sign on the shown amount";
        const auto* amountText =
            firstElement(remaining.element(), [](const Element& e) { return e.kind == ElementKind::text; });
        ASSERT_TRUE(amountText && amountText->foreground);
        // With exactly zero remaining, the test leaves the colour open and checks the label, the
        // amount and the bar.
        if (c.limits.remainingAmount->value != Decimal(0))
            EXPECT_EQ(*amountText->foreground,
                      c.overpaid ? ColorAssets::semanticNegative500() : ColorAssets::typographyText());
        const auto& label = c.overpaid ? L10n::accounts_financial_overview_pillar3a_overpaid_label()
                                       : L10n::accounts_financial_overview_pillar3a_remaining_label();
        EXPECT_TRUE(host.exists(byText(label)));
        const Amount shown(*Decimal::parse(c.shownRemaining), "CHF");
        // The spoken text is matched to the character, with four leading spaces and no space after
        // the comma, so a change to how the view joins its label shows up here.
        EXPECT_EQ(remaining.accessibilityLabel(), "    " + label + "," + shown.description());
        EXPECT_EQ(progressOf(host, "pillar3a_section_progress"), c.progress);
    }
}

TEST_F(Pillar3aTest, AtTheLargestTextSizesEachAmountStandsOverItsOwnLabel) {
    // Amounts never shrink, so two of them side by side ran out of the card at the largest sizes.
    const auto paid = chf("5000.00").description();
    const auto remaining = chf("2258.00").description();
    const auto& paidLabel = L10n::accounts_financial_overview_pillar3a_paid_in_label();
    const auto& remainingLabel = L10n::accounts_financial_overview_pillar3a_remaining_label();
    const auto year = L10n::accounts_financial_overview_pillar3a_deposit_label(pillar3aCurrentYear());
    struct Case {
        DynamicTypeSize size;
        std::vector<std::string> reading;
    };
    // The reading order reveals the layout. Up to xLarge the amounts stand side by side, so both
    // are read before the two labels; from xxLarge on, each amount is followed by its own label.
    const Case cases[] = {
        {DynamicTypeSize::large, {year, paid, remaining, paidLabel, remainingLabel}},
        {DynamicTypeSize::xLarge, {year, paid, remaining, paidLabel, remainingLabel}},
        {DynamicTypeSize::xxLarge, {year, paid, paidLabel, remaining, remainingLabel}},
        {DynamicTypeSize::xxxLarge, {year, paid, paidLabel, remaining, remainingLabel}},
        {DynamicTypeSize::accessibility5, {year, paid, paidLabel, remaining, remainingLabel}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(name(c.size));
        auto model = make(mainPillar);
        TestHost host(section(model).environment<DynamicTypeSizeKey>(c.size));
        // Compares the whole list, so an extra, missing or repeated text fails as well as a wrong
        // order.
        EXPECT_EQ(textsOf(host, "pillar3a_section_deposit_box"), c.reading);
        // VoiceOver still reads each amount with its label, and the labels not again.
        EXPECT_EQ(host.find(byIdentifier("pillar3a_section_remaining")).accessibilityLabel(),
                  "    " + remainingLabel + "," + remaining);
    }
}

TEST_F(Pillar3aTest, ALimitWithoutOneOfItsAmountsShowsTheSummaryWithoutTheBox) {
    // Remaining is the amount left out here; paid and maximum alone aren't enough for the box, but
    // the row with its label still stands.
    api->retirementLimits = limitsOf("5000.00", "7258.00", std::nullopt);
    auto model = make(mainPillar);
    TestHost host(section(model));
    EXPECT_TRUE(host.exists(byIdentifier("pillar3a_section_row")));
    EXPECT_TRUE(host.exists(byText(L10n::accounts_financial_overview_pillar3a_label())));
    EXPECT_FALSE(host.exists(byIdentifier("pillar3a_section_deposit_box")));
    EXPECT_EQ(host.findAll(byIdentifier("pillar3a_section_row")).size(), 1u)
        << "no partner row without its module";
}

TEST_F(Pillar3aTest, TheSectionRowOpensTheDetails) {
    auto model = make(mainPillar);
    TestHost host(section(model));
    host.find(byIdentifier("pillar3a_section_row")).tap();
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byIdentifier("pillar3a_details_screen")));
}

TEST_F(Pillar3aTest, TheDetailsBannerShowsOnlyWhenNothingRemains) {
    struct Case {
        std::optional<const char*> remaining;
        bool banner;
    };
    // The banner needs a remaining amount of exactly zero. Five centimes left, an overpaid year
    // and an unknown amount all go without it.
    for (const auto& c :
         {Case{"0.00", true}, Case{"0.05", false}, Case{"-944.00", false}, Case{std::nullopt, false}}) {
        SCOPED_TRACE(c.remaining.value_or("none"));
        api->retirementLimits = limitsOf("7056.00", "7056.00", c.remaining);
        auto model = make(mainPillar);
        TestHost host(details(model));
        EXPECT_EQ(host.exists(byIdentifier("pillar3a_details_banner")), c.banner);
    }
}

TEST_F(Pillar3aTest, ARowTappedAsTheDetailsBannerComesAboveItStillOpens) {
    struct Case {
        const char* name;
        const char* row;
        const char* opened;
    };
    for (const auto& c : {Case{"the deposit box", "pillar3a_details_deposit_limit", "pillar3a_info_screen"},
                          Case{"an account of its section", "assets_account_P1", "account_details_screen"}}) {
        SCOPED_TRACE(c.name);
        // The request fails at first, so the details open without a banner and the two rows stand
        // in their first position.
        api->retirementLimits = std::nullopt;
        auto model = make(mainPillar);
        TestHost host(details(model));
        host.runUntilIdle();
        ASSERT_FALSE(host.exists(byIdentifier("pillar3a_details_banner")));
        // Takes the element that handles the tap, and takes it before the banner exists, as a
        // finger already on its way would.
        const auto row = host.find(byIdentifier(c.row)).interactiveAncestor();
        const auto before = row.id();

        // The limits answer that nothing remains between the user's look and the tap.
        model->retirementLimitsProvider->output = limitsOf("7056.00", "7056.00", "0.00");
        host.runUntilIdle();
        ASSERT_TRUE(host.exists(byIdentifier("pillar3a_details_banner")));
        // The row must keep its identity when the banner is put in above it. If ids followed the
        // position, the element found earlier would no longer name this row and its tap would be
        // lost.
        EXPECT_EQ(host.find(byIdentifier(c.row)).interactiveAncestor().id(), before);
        // Uses the element from before the change and doesn't look it up again, since a new lookup
        // would succeed even if the identity had changed.
        EXPECT_NO_THROW(row.tap()) << "the tap went nowhere";
        host.runUntilIdle();
        EXPECT_TRUE(host.exists(byIdentifier(c.opened)));
    }
}

TEST_F(Pillar3aTest, TheDetailsShowEachLimitRowOnlyWithItsAmount) {
    api->retirementLimits = limitsOf("8000.00", "7056.00", "-944.00");
    auto model = make(mainPillar);
    {
        TestHost host(details(model));
        EXPECT_TRUE(host.exists(byIdentifier("pillar3a_details_maximum")));
        EXPECT_TRUE(host.exists(byIdentifier("pillar3a_details_already_paid")));
        const auto remaining = textsOf(host, "pillar3a_details_remaining");
        // Two texts are expected, the label and then the amount, so the checks below can go by
        // position.
        ASSERT_EQ(remaining.size(), 2u);
        EXPECT_EQ(remaining[0], L10n::pillar3a_details_view_overpaid_label_text());
        EXPECT_NE(remaining[1].find("944.00"), std::string::npos);
        EXPECT_EQ(remaining[1].find('-'), std::string::npos);
        EXPECT_EQ(progressOf(host, "pillar3a_details_progress"), std::to_string(1.0));
    }
    // The provider's output is replaced directly, without a request, and a new host draws it. With
    // no paid amount, both its row and the bar go, while the maximum and the remaining amount
    // stay.
    model->retirementLimitsProvider->output = limitsOf(std::nullopt, "7056.00", "7056.00");
    {
        TestHost host(details(model));
        EXPECT_TRUE(host.exists(byIdentifier("pillar3a_details_maximum")));
        EXPECT_FALSE(host.exists(byIdentifier("pillar3a_details_already_paid")));
        EXPECT_EQ(textsOf(host, "pillar3a_details_remaining").front(),
                  L10n::pillar3a_details_view_remaining_label_text());
        EXPECT_FALSE(host.exists(byIdentifier("pillar3a_details_progress")));
    }
    // Without limits the box stays and holds a single text, the label with the current year.
    model->retirementLimitsProvider->output = std::nullopt;
    TestHost host(details(model));
    EXPECT_EQ(textsOf(host, "pillar3a_details_deposit_limit"),
              std::vector<std::string>{
                  L10n::accounts_financial_overview_pillar3a_deposit_label(pillar3aCurrentYear())});
}

TEST_F(Pillar3aTest, EachPillar3aAccountOfTheMainOwnerHasASectionWithItsCustodyAccounts) {
    // P1 and C1 link to each other, so C1 belongs in P1's section. P2 has no custody account, B1
    // belongs to another owner, and C2 is a custody account that nothing links to. That leaves two
    // sections, numbered from 0.
    auto model = make({
        owned({.id = "P1", .linkedAccountId = "C1", .description = "Vorsorgekonto Plus"}),
        owned({.id = "C1", .type = AccountType::retirementCustodyAccount, .linkedAccountId = "P1"}),
        owned({.id = "P2", .description = "Vorsorgekonto Basis"}),
        owned({.id = "B1", .ownerId = "o2"}),
        owned({.id = "C2", .type = AccountType::custodyAccount}),
    });
    TestHost host(details(model));
    EXPECT_TRUE(host.exists(byIdentifier("pillar3a_details_group_0")));
    EXPECT_TRUE(host.exists(byIdentifier("pillar3a_details_group_1")));
    EXPECT_FALSE(host.exists(byIdentifier("pillar3a_details_group_2")))
        << "other owners and custody accounts start none";
    // The title of a section with a custody account comes from that account's description and not
    // from the cash account's. C1 has none, so a numbered title stands in, and "Vorsorgekonto
    // Plus" must not show. P2 has no custody account and uses its own description.
    const auto numbered = L10n::pillar3a_details_view_third_party_product_description_section_title_text(1);
    ASSERT_TRUE(host.exists(byText(uppercasedText(numbered)))) << "its custody account has no description";
    EXPECT_EQ(host.find(byText(uppercasedText(numbered))).accessibilityLabel(),
              L10n::accounts_financial_overview_account_group_voice(numbered));
    EXPECT_FALSE(host.exists(byText(uppercasedText("Vorsorgekonto Plus"))));
    EXPECT_TRUE(host.exists(byText(uppercasedText("Vorsorgekonto Basis"))));
    // The total appears once a section holds more than one account: the first has P1 and C1, while
    // the second has P2 alone and so shows none.
    const auto first = textsOf(host, "pillar3a_details_group_0");
    EXPECT_NE(std::find(first.begin(), first.end(), "1.2.C1"), first.end()) << "the linked custody account";
    EXPECT_NE(std::find(first.begin(), first.end(), L10n::generic_total()), first.end())
        << "two accounts: a total";
    const auto second = textsOf(host, "pillar3a_details_group_1");
    EXPECT_EQ(std::find(second.begin(), second.end(), L10n::generic_total()), second.end());
}

TEST_F(Pillar3aTest, TheInformationExplainsSmallAndLargeMaximaApart) {
    struct Case {
        const char* maximum;
        const char* shown;
    };
    // The border is 20000: a maximum of 19999.99 still gives the employed text, and exactly
    // 20000.00 already gives the other one.
    for (const auto& c :
         {Case{"19999.99", "pillar3a_info_employed"}, Case{"20000.00", "pillar3a_info_self_employed"},
          Case{"36288.00", "pillar3a_info_self_employed"}}) {
        SCOPED_TRACE(c.maximum);
        api->retirementLimits = limitsOf("0", c.maximum, c.maximum);
        auto model = make(mainPillar);
        TestHost host(screen(AnyView(Pillar3aDetailsInfoView()), model));
        EXPECT_TRUE(host.exists(byIdentifier(c.shown)));
        // The 20 percent line belongs to the self-employed text, so it must appear with that text
        // and be missing otherwise.
        EXPECT_EQ(host.exists(byText(L10n::pillar3a_details_information_view_maximal_20percent_label_text())),
                  std::string(c.shown) == "pillar3a_info_self_employed");
    }
    // Without limits there is no maximum to choose by, so the opening paragraph stands alone and
    // neither explanation is guessed.
    api->retirementLimits = std::nullopt;
    auto model = make(mainPillar);
    TestHost host(screen(AnyView(Pillar3aDetailsInfoView()), model));
    EXPECT_TRUE(host.exists(byText(L10n::pillar3a_details_information_view_first_abstract_label_text())));
    EXPECT_FALSE(host.exists(byIdentifier("pillar3a_info_employed")));
    EXPECT_FALSE(host.exists(byIdentifier("pillar3a_info_self_employed")));
}

} // namespace
} // namespace hvk::accountstest::pillar3atest
