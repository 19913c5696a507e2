// The section of accounts at other banks: its header, one row per account with the warnings of a
// duplicate or a broken connection, the total in the contract currency (none across currencies),
// the IBAN in groups of four, and only trusted icon addresses and routes.
#include "Models/AccountFixtures.h"
#include "Module/AccountsTestSupport.h"
#include "VestrelAccounts/Details/AccountDetailsView.h"
#include "VestrelAccounts/FinancialOverview/MultiBankingSection.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/BindingHelpers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk::accountstest::multibankingtest {
namespace {

/// Answers the finance manager's host, as its module would.
struct OtherBanksFinanceManager {
    // Declines with no value when the URL isn't for this module and confirms otherwise, without
    // opening anything. Both functions decide by the host alone, so path, query and data don't
    // matter here.
    static std::optional<ModularResponse> response(const URL& url, const std::any& data) {
        if (!canHandle(url, data))
            return std::nullopt;
        return ModularResponse::confirm{};
    }
    static bool canHandle(const URL& url, const std::any&) { return url.host() == "finance-manager"; }
};

// The parts of an account's JSON that tests vary; a test names what it cares about and the rest
// keeps these defaults.
struct Fields {
    std::string id;
    // Goes into the JSON without quotes, so it has to be written as a JSON number, such as -20.25.
    std::string value = "100.00";
    std::string currency = "CHF";
    // Extra JSON members placed right after the action, so a non-empty text must begin with a
    // comma, as in `, "duplicate": true`.
    std::string flags;
    std::string name = "Savings";
    std::string icon = "/images/bank.png";
    std::string iban = "CH4404835042240001234";
};

// Pastes the fields into JSON text and decodes it, so the tests go through the model's real
// decoding. Nothing is escaped: a quote or backslash in a field would break the text. With id A
// and the duplicate flag the end reads `account?id=A", "duplicate": true}`. The account's own
// balance is fixed at 1 EUR, unlike the contract currency balance, so a mix-up of the two shows in
// the totals.
MultiBankingAccount account(const Fields& f) {
    return fixtures::decoded<MultiBankingAccount>(
        R"({"id": ")" + f.id +
        R"(", "balance": {"value": 1, "currency": "EUR"}, "balanceInContractCurrency": {"value": )" +
        f.value + R"(, "currency": ")" + f.currency + R"("}, "iban": ")" + f.iban +
        R"(", "product": {"name": ")" + f.name + R"(", "icon": ")" + f.icon +
        R"("}, "action": "//finance-manager/multibanking/account?id=)" + f.id + "\"" + f.flags + "}");
}

class MultiBankingSectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::useDesignFonts();
        processApi();
    }
    // The navigation stack gives a tapped row somewhere to push its details, and both environment
    // objects are supplied as for a real page.
    static AnyView inList(std::vector<MultiBankingAccount> accounts) {
        return NavigationStack(List({AnyView(MultiBankingSection{
                                   std::make_shared<MultiBankingSectionViewModel>(std::move(accounts))})}))
            .environmentObject(AppCore::sharedPointer())
            .environmentObject(AppCore::shared().navigationModel);
    }
};

// Searches the element itself and then its children, depth first, and stops at the first match.
bool holds(const Element& e, const std::string& identifier) {
    if (e.accessibilityIdentifier == identifier)
        return true;
    for (const auto& c : e.children)
        if (holds(c, identifier))
            return true;
    return false;
}

/// The background of the list row that holds the element of `identifier`: the row the page draws.
const std::string* rowBackground(const Element& e, const std::string& identifier) {
    // Children come before the element itself, so the innermost list row around the identifier
    // gives the answer. If that row has no background, the search goes on to the rows around it,
    // and null means that none was found.
    for (const auto& c : e.children)
        if (auto* bg = rowBackground(c, identifier))
            return bg;
    if (e.kind == ElementKind::listRow && holds(e, identifier))
        return e.attribute("rowBackground");
    return nullptr;
}

TEST_F(MultiBankingSectionTest, TheTotalAddsTheContractCurrencyBalancesOfOneCurrency) {
    struct Case {
        const char* name;
        std::vector<MultiBankingAccount> accounts;
        std::optional<Amount> total;
    };
    // The three accounts give 100.00 + 250.50 - 20.25 = 330.25 CHF, while adding their own
    // balances would give 3 EUR. An empty list has no total at all, which is different from a
    // total of zero.
    const Case cases[] = {
        {"none", {}, std::nullopt},
        {"one", {account({.id = "A", .value = "-20.25"})}, Amount(*Decimal::parse("-20.25"), "CHF")},
        {"three, own balances ignored",
         {account({.id = "A", .value = "100.00"}), account({.id = "B", .value = "250.50"}),
          account({.id = "C", .value = "-20.25"})},
         Amount(*Decimal::parse("330.25"), "CHF")},
        {"two currencies make no sum",
         {account({.id = "A", .value = "100.00"}), account({.id = "B", .value = "5.00", .currency = "EUR"})},
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MultiBankingSectionViewModel(c.accounts).totalBalance(), c.total);
    }
}

TEST_F(MultiBankingSectionTest, TheSectionShowsItsHeaderTheRowsAndTheTotal) {
    // Account B has an empty product name and a value with one decimal, and its row must still
    // appear.
    TestHost host(inList(
        {account({.id = "A", .name = "Privatkonto"}), account({.id = "B", .value = "5.5", .name = ""})}));
    EXPECT_TRUE(host.exists(byText(uppercasedText(L10n::multi_banking_connected_accounts()))));
    EXPECT_TRUE(host.exists(byIdentifier("multi_banking_account_A")));
    EXPECT_TRUE(host.exists(byIdentifier("multi_banking_account_B")));
    EXPECT_TRUE(host.exists(byText("Privatkonto")));
    // Counts the matches instead of asking whether one exists, so a total repeated for each row
    // would fail.
    EXPECT_EQ(host.findAll(byText(L10n::generic_total())).size(), 1u);
    const auto spoken = host.find(byIdentifier("multi_banking_account_A")).element();
    const auto* combined = fixtures::combinedElement(spoken);
    ASSERT_TRUE(combined) << "the text column is read as one element";

    // Without accounts the header stays and the total goes.
    TestHost empty(inList({}));
    EXPECT_TRUE(empty.exists(byText(uppercasedText(L10n::multi_banking_connected_accounts()))));
    EXPECT_FALSE(empty.exists(byText(L10n::generic_total())));
}

TEST_F(MultiBankingSectionTest, WarningsStandAboveTheRowOnTheWarningBackground) {
    struct Case {
        const char* flags;
        bool broken, duplicate;
    };
    // A flag that is missing and a flag that is false must look the same, and both flags together
    // must give both messages.
    const Case cases[] = {
        {"", false, false},
        {R"(, "duplicate": false, "brokenConnection": false)", false, false},
        {R"(, "duplicate": true)", false, true},
        {R"(, "brokenConnection": true)", true, false},
        {R"(, "duplicate": true, "brokenConnection": true)", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        TestHost host(inList({account({.id = "A", .flags = c.flags})}));
        EXPECT_EQ(host.exists(byText(L10n::multi_banking_connection_failed())), c.broken);
        EXPECT_EQ(host.exists(byText(L10n::multi_banking_duplicated_account())), c.duplicate);
        // The tree holds a row's background as a colour token, so tokens are compared here and not
        // colours.
        const auto& warning = ColorAssets::semanticWarning100().token();
        const auto& surface = ColorAssets::backgroundSurface().token();
        const auto* background = rowBackground(host.tree(), "multi_banking_account_A");
        ASSERT_TRUE(background);
        // Either warning is enough to colour the account's own row; without one it has the
        // ordinary surface colour.
        EXPECT_EQ(*background, c.broken || c.duplicate ? warning : surface);
        // A banner is a list row of its own, so its background is looked up separately. Banners
        // that aren't there are skipped, since the message checks above already tie presence to
        // the flags.
        for (const char* banner :
             {"multi_banking_broken_connection_banner", "multi_banking_duplicate_banner"})
            if (host.exists(byIdentifier(banner))) {
                const auto* bannerBackground = rowBackground(host.tree(), banner);
                ASSERT_TRUE(bannerBackground) << banner;
                EXPECT_EQ(*bannerBackground, warning) << banner;
            }
    }
}

TEST_F(MultiBankingSectionTest, ARowKeepsItsFlagsFromItsFirstShowing) {
    // The test keeps the model, unlike those that use inList, because it changes the accounts
    // while the host is showing them.
    auto model = std::make_shared<MultiBankingSectionViewModel>(
        std::vector<MultiBankingAccount>{account({.id = "A", .flags = R"(, "duplicate": true)"})});
    TestHost host(NavigationStack(List({AnyView(MultiBankingSection{model})}))
                      .environmentObject(AppCore::sharedPointer())
                      .environmentObject(AppCore::shared().navigationModel));
    ASSERT_TRUE(host.exists(byIdentifier("multi_banking_duplicate_banner")));
    // Same id A, now without the duplicate flag and with a new balance. The banner stays because
    // the row's state belongs to the account's identity, while the balance follows the new list.
    model->multiBankingAccounts = std::vector<MultiBankingAccount>{account({.id = "A", .value = "7.00"})};
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byIdentifier("multi_banking_duplicate_banner")))
        << "same account, same row state";
    EXPECT_TRUE(host.exists(byTextContaining("7.00"))) << "the section shows the new list";
    // A new id means a new row with fresh state, so the old banner goes and B's own flag decides.
    model->multiBankingAccounts =
        std::vector<MultiBankingAccount>{account({.id = "B", .flags = R"(, "brokenConnection": true)"})};
    host.runUntilIdle();
    EXPECT_FALSE(host.exists(byIdentifier("multi_banking_duplicate_banner")));
    EXPECT_TRUE(host.exists(byIdentifier("multi_banking_broken_connection_banner")))
        << "another account, its own flags";
}

TEST_F(MultiBankingSectionTest, ARowOpensTheAccountDetailsNamedByTheProduct) {
    TestHost host(inList({account({.id = "A", .name = "Tagesgeld Nordwind"})}));
    // Checked before the tap as well, so that finding the screen afterwards proves the tap opened
    // it.
    EXPECT_FALSE(host.exists(byIdentifier(AccountDetailsView::screenIdentifier)));
    host.find(byIdentifier("multi_banking_account_A")).tap();
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byIdentifier(AccountDetailsView::screenIdentifier)));
    EXPECT_GE(host.findAll(byText("Tagesgeld Nordwind")).size(), 1u);
}

TEST_F(MultiBankingSectionTest, TheIbanShowsInGroupsOfFour) {
    // 21 characters make five full groups and a last one of a single character; the 20 characters
    // of the next case end on a full group with no space behind it. Spaces already in the text are
    // dropped before grouping, so differently spaced input gives the same result.
    EXPECT_EQ(multiBankingIbanText("CH4404835042240001234"), "CH44 0483 5042 2400 0123 4");
    EXPECT_EQ(multiBankingIbanText("CH440483504224000123"), "CH44 0483 5042 2400 0123");
    EXPECT_EQ(multiBankingIbanText("CH 44 04 83 50 42 24 00 01 23 4"), "CH44 0483 5042 2400 0123 4");
    EXPECT_EQ(multiBankingIbanText(""), "");
    // The same grouping seen on the page: pairs from the input are joined to fours, and the 22
    // characters leave a last group of two.
    TestHost host(inList({account({.id = "A", .iban = "DE89 37 04 00 44 05 32 01 30 00"})}));
    EXPECT_TRUE(host.exists(byText("DE89 3704 0044 0532 0130 00")));
}

TEST_F(MultiBankingSectionTest, AnIconIsFetchedOnlyFromTheFinanceManagersOwnHostOverHttps) {
    // The base has a path of its own, which tells the two relative forms apart: "/images/..."
    // replaces /app/, while "icons/a.png" is resolved below it.
    const URL base = *URL::parse("https://fm.example.ch/app/");
    struct Case {
        const char* icon;
        const char* expected; // empty: none
    };
    // Scheme, host and port must all match the base, and user info rules an address out. Host
    // names compare without regard to case, yet the address keeps its spelling. "//tracker..."
    // takes https from the base but names another host, so it gives none, as do text that doesn't
    // parse and an empty icon.
    const Case cases[] = {
        {"/images/banks/a.png", "https://fm.example.ch/images/banks/a.png"},
        {"icons/a.png", "https://fm.example.ch/app/icons/a.png"},
        {"https://FM.example.ch/b.png", "https://FM.example.ch/b.png"},
        {"https://tracker.example.net/p.png", ""},
        {"//tracker.example.net/p.png", ""},
        {"http://fm.example.ch/a.png", ""},
        {"https://fm.example.ch:8443/a.png", ""},
        {"https://user@fm.example.ch/a.png", ""},
        {"javascript:alert(1)", ""},
        {"%zz", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icon);
        const auto url = productIconUrl(Product{.name = "n", .icon = c.icon}, base);
        // The message in the else branch is built just when the expectation fails, which means url
        // has a value, so reading through it there is valid.
        if (*c.expected)
            EXPECT_EQ(url ? url->absoluteString() : "", c.expected);
        else
            EXPECT_FALSE(url) << url->absoluteString();
    }
}

TEST_F(MultiBankingSectionTest, OnlyAnInternalRouteOfAModuleOpensFromTheAccount) {
    // The module is registered with the shared AppCore, which outlives this test. The
    // function-local static runs the registration once per process, even when the test is
    // repeated.
    static const bool registered = [] {
        AppCore::shared().register_<OtherBanksFinanceManager>();
        return true;
    }();
    (void)registered;
    struct Case {
        const char* action;
        bool opens;
    };
    // A route opens when it has no scheme, no user info and the host of a registered module.
    // "/finance-manager/x" has a single slash, so the name is part of the path and there is no
    // host to match.
    const Case cases[] = {
        {"//finance-manager/multibanking/account?id=MB-1", true},
        {"https://finance-manager/multibanking/account", false},
        {"//no-such-module/x", false},
        {"//user@finance-manager/x", false},
        {"javascript://finance-manager/%0Aalert(1)", false},
        {"/finance-manager/x", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        auto other = account({.id = "A"});
        // The action is replaced after decoding, so the case's text reaches actionRoute exactly as
        // written and needn't fit into JSON.
        other.action = c.action;
        EXPECT_EQ(actionRoute(other).has_value(), c.opens);
    }
}

} // namespace
} // namespace hvk::accountstest::multibankingtest
