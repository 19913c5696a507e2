// The account list of the document filter: the account number read from a search value, the
// pill name and phrase of an account, the rows the answer gives (matched by number, grouped by
// owner in the answer's order), the search without the chosen account, the choice that reaches
// the filter only through the list's back button, and the failure banner.
#include "Search/SimpleFilterTestSupport.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/UI/ControlAccessibility.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelDocuments/Search/AccountFilterView.h"
#include "VestrelDocuments/Search/AccountFilterViewModel.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk::filteroptionstest {
namespace {

using Chosen = std::optional<AccountSearchAggregation>;

/// The filter's chosen account behind a binding, counting the writes.
struct ChosenAccount {
    // Value and counter live behind shared pointers, so the closures of the binding and the test
    // look at the same two objects, however often the binding is copied.
    std::shared_ptr<Chosen> value = std::make_shared<Chosen>();
    std::shared_ptr<int> writes = std::make_shared<int>(0);
    Binding<Chosen> binding() const {
        return Binding<Chosen>([value = value] { return *value; },
                               [value = value, writes = writes](Chosen chosen) {
                                   // Counts every write, also one that stores the same or an empty
                                   // choice, so a count of 0 proves that nothing at all was
                                   // written.
                                   ++*writes;
                                   *value = std::move(chosen);
                               });
    }
};

TEST(AccountSearchAggregation, TheNumberIsTheFirstWordOfAnAccountPhrase) {
    struct Case {
        Aggregation aggregation;
        std::optional<std::string> number;
    };
    // Spaces in front are skipped and the number ends at the next space. A blank phrase gives no
    // number rather than an empty one. The type and category values carry the same phrase as a
    // valid account but give nothing: the kind of aggregation is checked too.
    const std::vector<Case> cases{
        {accountValue(1, "  1234 Savings (Owner)"), "1234"},
        {accountValue(1, "1234"), "1234"},
        {accountValue(1, ""), std::nullopt},
        {accountValue(1, "   "), std::nullopt},
        {typeValue(1, "1234 Savings"), std::nullopt},
        {categoryValue(1, "1234 Savings"), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(accountNumber(c.aggregation), c.number) << "'" << c.aggregation.phrase << "'";
}

TEST(AccountSearchAggregation, ThePillNameIsAShortNumberAndTheCategoryOrGroup) {
    struct Case {
        AccountSearchAggregation account;
        std::string pill;
    };
    const auto any = accountValue(1, "x");
    // The fields are search value, category, group, IBAN and account number. The IBAN loses its
    // spaces and gives its last five characters, "56789" in the first case; without one the
    // account number is used, and "123.456.78" is cut to "456.78". The category goes before the
    // group even when it is an empty text, and the space after the number stays when no name
    // follows.
    const std::vector<Case> cases{
        {{any, "Savings", "Group", "CH12 3456 7890 1234 5678 9", "123"}, "56789 Savings"},
        {{any, std::nullopt, "Group", std::nullopt, "123"}, "123 Group"},
        {{any, std::nullopt, std::nullopt, std::nullopt, "123.456.78"}, "456.78 "},
        {{any, "", "Group", std::nullopt, "1234"}, "1234 "},
        {{any, std::nullopt, std::nullopt, "CH1", "99999999"}, "CH1 "},
        // Counted in characters, not bytes, and a no-break space is white space too.
        {{any, "Sparen", std::nullopt, "CH12\u00A0ÄÖÜ\u00A0é9", "1"}, "ÄÖÜé9 Sparen"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.account.pillName(), c.pill);
}

TEST(AccountSearchAggregation, AnAccountsPhraseLeadsBackToItsNumber) {
    const auto savings = account("1234", "Owner", "Savings");
    EXPECT_EQ(accountDescriptionPhrase(*savings), "1234 Savings (Owner)");
    // One function writes the number as the first word and the other reads the first word back. A
    // change to the phrase that moved the number would break the matching of accounts, and this
    // check notices it.
    EXPECT_EQ(accountNumber(accountValue(3, accountDescriptionPhrase(*savings))), "1234");
}

TEST(AccountFilterRows, RowsFollowTheAnswerAndGroupByOwnerInOrderOfFirstAppearance) {
    // Two accounts share the number "1" under different owners, to show which of them a row takes
    // its details from.
    const AccountFilterAccounts accounts{account("1", "A", "First of 1"), account("2", "B"),
                                         account("1", "C", "Second of 1"), account("3", "A")};
    // Of the six values three find an account, and the rows keep the order of the answer, 3, 2, 1,
    // not that of the accounts.
    const auto rows =
        accountFilters({accountValue(5, "3 Privatkonto (A)"), accountValue(7, "2 Privatkonto (B)"),
                        accountValue(9, "1 First (A)"), accountValue(1, "404 Unknown (Z)"),
                        accountValue(2, ""), typeValue(4, "1 Typ")},
                       accounts);
    ASSERT_EQ(rows.size(), 3u) << "unknown numbers, empty phrases and other aggregations give no row";
    EXPECT_EQ(rows[0].accountNumber, "3");
    EXPECT_EQ(rows[0].docCount, 5);
    EXPECT_EQ(rows[2].category, "First of 1") << "the first of two accounts with one number";
    EXPECT_EQ(rows[2].icon, "Icons/Assets/AccountPayment/Outlined-30");

    // The owners of the rows are A, B, A. Owner A comes first because of row 3, and row 1 joins
    // that group although B's row stands between them.
    const auto groups = groupByOwner(rows);
    ASSERT_EQ(groups.size(), 2u);
    ASSERT_EQ(groups[0].size(), 2u);
    EXPECT_EQ(groups[0][0].accountNumber, "3");
    EXPECT_EQ(groups[0][1].accountNumber, "1");
    EXPECT_EQ(groups[1][0].accountOwnerName, "B");
}

struct AccountList {
    // Deleting the copy also keeps the compiler from adding a move, so a list stays where it was
    // built, next to the recorder and the chosen account its model uses.
    AccountList(const AccountList&) = delete;
    SearchRecorder search;
    ChosenAccount chosen;
    // Declared after the recorder and the chosen account: the constructor needs both to build it,
    // and this pointer is released before they are destroyed.
    std::shared_ptr<AccountFilterViewModel> model;

    // By default there are two owners with one account each, and only the second account has an
    // IBAN. Passing std::nullopt for the options or the accounts means that the model gets none,
    // which differs from an empty list.
    explicit AccountList(Chosen initial = std::nullopt,
                         std::optional<std::vector<Aggregation>> options =
                             std::vector<Aggregation>{accountValue(4, "100.1 Privatkonto (Anna Muster)"),
                                                      accountValue(2, "200.2 Sparkonto (Ben Muster)")},
                         std::optional<AccountFilterAccounts> accounts = AccountFilterAccounts{
                             account("100.1", "Anna Muster"),
                             account("200.2", "Ben Muster", "Sparkonto", "CH93 0076 2011 6238 5295 7")}) {
        *chosen.value = std::move(initial);
        // The initial choice was put straight into the shared value before this, not through the
        // binding, so the model finds it there and the write count still starts at 0.
        model = std::make_shared<AccountFilterViewModel>(std::move(options), chosen.binding(), fullRequest(),
                                                         std::move(accounts), search.services());
        // The provider hears of the session state first, as it does on the main queue.
        search.settle();
    }
    // Loads, then builds, and settles only after both. A search started by the load is then
    // waiting for its answer while the rows from the given values already stand.
    void appear() {
        model->loadAccountOptions();
        model->buildAccountOptions();
        search.settle();
    }
};

TEST(AccountFilterViewModel, WithoutAChosenAccountTheGivenValuesMakeTheRowsWithoutASearch) {
    AccountList list;
    list.appear();
    EXPECT_TRUE(list.search.requests.empty());
    ASSERT_EQ(list.model->allAccountOptionsGrouped->size(), 2u);
    // Second group, first row: the account of the second owner. The search value holds no IBAN, so
    // this one was taken from the matching account.
    EXPECT_EQ(list.model->allAccountOptionsGrouped.get()[1][0].iban, "CH93 0076 2011 6238 5295 7");
    EXPECT_FALSE(list.model->currentlySelectedOption.get());
}

TEST(AccountFilterViewModel, AChosenAccountSearchesAgainWithoutItAndTheAnswerReplacesTheRows) {
    AccountList list(AccountSearchAggregation{accountValue(4, "100.1 Privatkonto (Anna Muster)"),
                                              "Privatkonto", "Privatkonto", std::nullopt, "100.1"});
    list.appear();
    ASSERT_EQ(list.search.requests.size(), 1u);
    // Compares the whole request, so a field lost or changed while the account is taken out fails
    // the test too.
    auto expected = fullRequest();
    expected.accountDescription = std::nullopt;
    EXPECT_EQ(list.search.requests[0], std::optional(expected)) << "every other field as the filter has it";
    EXPECT_TRUE(list.model->isLoading.get());
    EXPECT_EQ(list.model->allAccountOptionsGrouped->size(), 2u) << "the given values show meanwhile";

    // The null beside the account value is passed over and doesn't spoil the answer. Only 200.2 is
    // left, with its new count of 9; the row of 100.1 goes although that account is the chosen
    // one.
    list.search.respond(answer(R"json({"documentIds": [], "aggregations": {"accountDescription": [
        {"aggregationName": "accountDescription", "docCount": 9, "phrase": "200.2 Sparkonto (Ben Muster)"}, null]}})json"));
    EXPECT_FALSE(list.model->isLoading.get());
    ASSERT_EQ(list.model->allAccountOptionsGrouped->size(), 1u);
    EXPECT_EQ(list.model->allAccountOptionsGrouped.get()[0][0].docCount, 9);

    list.model->loadAccountOptions();
    list.search.settle();
    // The aggregations are there but hold no accountDescription key, which counts as no news about
    // the accounts.
    list.search.respond(answer(R"json({"documentIds": [], "aggregations": {}})json"));
    EXPECT_EQ(list.model->allAccountOptionsGrouped->size(), 1u)
        << "an answer without accounts keeps the rows";
    EXPECT_FALSE(list.model->allOptions);

    list.model->loadAccountOptions();
    list.search.settle();
    // Here the key is present with an empty list, and that does replace the rows: a missing key
    // keeps them, an empty list clears them.
    list.search.respond(answer(R"json({"documentIds": [], "aggregations": {"accountDescription": []}})json"));
    EXPECT_TRUE(list.model->allAccountOptionsGrouped->empty()) << "an empty list leaves the all row alone";
}

TEST(AccountFilterViewModel, WithoutTheAccountsNoRowIsMade) {
    // A search value alone is not enough for a row; it also needs an account with its number.
    // Without accounts the groups end up empty.
    AccountList list(std::nullopt,
                     std::vector<Aggregation>{accountValue(4, "100.1 Privatkonto (Anna Muster)")},
                     std::nullopt);
    list.appear();
    EXPECT_TRUE(list.model->allAccountOptionsGrouped->empty());
}

TEST(AccountFilterViewModel, TapsChooseByNumberAndAGoneNumberChoosesAllAccounts) {
    AccountList list;
    list.appear();
    // Copied out of the model, so the row can still be used below whatever the taps do to the
    // model's groups.
    const auto ben = list.model->allAccountOptionsGrouped.get()[1][0];
    list.model->updateSelectedOption(ben);
    ASSERT_TRUE(list.model->currentlySelectedOption.get());
    // The row itself isn't stored. Its number leads to the search value, count 2 included, and
    // this is joined with the names, IBAN and number of the account.
    EXPECT_EQ(*list.model->currentlySelectedOption.get(),
              (AccountSearchAggregation{accountValue(2, "200.2 Sparkonto (Ben Muster)"), "Sparkonto",
                                        "Sparkonto", "CH93 0076 2011 6238 5295 7", "200.2"}));
    EXPECT_TRUE(list.model->isSelected(ben));
    EXPECT_FALSE(list.model->isSelected(list.model->allAccountOptionsGrouped.get()[0][0]));
    EXPECT_EQ(*list.chosen.writes, 0) << "the filter hears of it only through the back button";

    auto gone = ben;
    // No option has the number 999. The earlier choice of 200.2 isn't kept in that case but
    // cleared, which means all accounts.
    gone.accountNumber = "999";
    list.model->updateSelectedOption(gone);
    EXPECT_FALSE(list.model->currentlySelectedOption.get());
    // Chosen again first, so that the empty choice on the next line has something to clear; after
    // the unknown number nothing was chosen any more.
    list.model->updateSelectedOption(ben);
    list.model->updateSelectedOption(std::nullopt);
    EXPECT_FALSE(list.model->currentlySelectedOption.get());
}

struct ShownAccountList {
    AccountList list;
    std::shared_ptr<bool> active = std::make_shared<bool>(true);
    // Declared last, so the host and the view in it are destroyed before the list and the flag
    // that the view works with.
    std::unique_ptr<TestHost> host;

    explicit ShownAccountList(Chosen initial = std::nullopt)
        : list(std::move(initial)) {
        fixtures::useDesignFonts();
        // The closure below captures this pointer by value and returns the same model on each
        // call, so the tests can ask the very model that the view shows.
        auto model = list.model;
        Binding<bool> isActive([active = active] { return *active; },
                               [active = active](bool value) { *active = value; });
        host = std::make_unique<TestHost>(
            AnyView(NavigationStack(AnyView(AccountFilterView{[model] { return model; }, isActive})))
                .environmentObject(std::make_shared<NavigationModel>()));
        settle();
    }
    // Lets the search side and the view take turns, since work done by one can give the other
    // something new to do. Three rounds are a fixed limit, not a wait until both are idle.
    void settle() {
        for (int i = 0; i < 3; ++i) {
            list.search.settle();
            host->runUntilIdle();
        }
    }
};

TEST(AccountFilterView, TheCheckMarkFollowsTapsAndTheBackButtonHandsTheChoiceOver) {
    ShownAccountList shown;
    auto& host = *shown.host;
    EXPECT_TRUE(host.exists(byText(L10n::documents_filter_account_all())));
    EXPECT_TRUE(host.exists(byText("Anna Muster"))) << "a header per owner";
    // The count of the first account's search value, shown in parentheses.
    EXPECT_TRUE(host.exists(byText("(4)")));
    EXPECT_TRUE(host.exists(byText("CH93 0076 2011 6238 5295 7")));
    // With no account chosen the row for all accounts carries the mark; after the tap below the
    // mark has moved and this row has lost it.
    EXPECT_TRUE(isAccessibilitySelected(host.find(byIdentifier("documents_filter_options_all")).element()));
    EXPECT_FALSE(
        isAccessibilitySelected(host.find(byIdentifier("documents_filter_account_200.2")).element()));

    // The tap changes the model alone: the mark moves, but the binding is still unwritten until
    // the back button is pressed.
    host.find(byIdentifier("documents_filter_account_200.2")).tap();
    shown.settle();
    EXPECT_TRUE(isAccessibilitySelected(host.find(byIdentifier("documents_filter_account_200.2")).element()));
    EXPECT_FALSE(isAccessibilitySelected(host.find(byIdentifier("documents_filter_options_all")).element()));
    EXPECT_EQ(*shown.list.chosen.writes, 0);

    // One press does two things: it writes the choice through the binding and sets the flag that
    // keeps the list open to false.
    host.find(byIdentifier("documents_filter_accounts_back")).tap();
    shown.settle();
    EXPECT_FALSE(*shown.active) << "the list closed";
    // The pointer leads to an optional, and the next line calls value() on it, so the test has to
    // stop here if nothing was handed over.
    ASSERT_TRUE(*shown.list.chosen.value);
    EXPECT_EQ(shown.list.chosen.value->value().accountNumber, "200.2");
}

TEST(AccountFilterView, AFailedSearchShowsItsBannerOverTheRowsItHad) {
    // Starts with a chosen account because only then does the list search when it appears; without
    // one there would be no request to fail.
    ShownAccountList shown(AccountSearchAggregation{accountValue(4, "100.1 Privatkonto (Anna Muster)"),
                                                    std::nullopt, "Privatkonto", std::nullopt, "100.1"});
    ASSERT_EQ(shown.list.search.requests.size(), 1u) << "the shown list searched without the account";
    APIError unavailable;
    unavailable.status = 503;
    // The banner shows this title as it stands, which is how the check below finds it.
    unavailable.title = "Die Suche ist gerade nicht erreichbar";
    shown.list.search.fail(Error(unavailable));
    shown.settle();
    EXPECT_TRUE(shown.host->exists(byText("Die Suche ist gerade nicht erreichbar")));
    // The row comes from the values given at the start; the failed search neither clears nor
    // replaces it.
    EXPECT_TRUE(shown.host->exists(byIdentifier("documents_filter_account_100.1")));
    // Loading has to end on a failure as well as on an answer.
    EXPECT_FALSE(shown.list.model->isLoading.get());
}

TEST(AccountFilterView, AnAccountTappedAsTheFailureBannerComesAboveItStillIsChosen) {
    ShownAccountList shown(AccountSearchAggregation{accountValue(4, "100.1 Privatkonto (Anna Muster)"),
                                                    std::nullopt, "Privatkonto", std::nullopt, "100.1"});
    auto& host = *shown.host;
    // The row is looked up before the failure and kept, so the tap below goes to what the user saw
    // and not to a row found anew.
    const auto row = host.find(byIdentifier("documents_filter_account_200.2")).interactiveAncestor();
    const auto before = row.id();

    // The search fails between the user's look and the tap.
    APIError unavailable;
    unavailable.status = 503;
    unavailable.title = "Die Suche ist gerade nicht erreichbar";
    shown.list.search.fail(Error(unavailable));
    shown.settle();
    ASSERT_TRUE(host.exists(byText("Die Suche ist gerade nicht erreichbar")));
    // The banner comes in above the rows and must not cause them to be built anew. The same id
    // shows that the row kept from before is still the one on screen.
    EXPECT_EQ(host.find(byIdentifier("documents_filter_account_200.2")).interactiveAncestor().id(), before);
    EXPECT_NO_THROW(row.tap()) << "the tap went nowhere";
    shown.settle();
    const auto& chosen = shown.list.model->currentlySelectedOption.get();
    // With nothing chosen the comparison is made against "none", so the check fails with a
    // readable text instead of dereferencing an empty optional.
    EXPECT_EQ(chosen ? chosen->accountNumber : std::string("none"), "200.2");
}

TEST(AccountFilterItem, VoiceOverReadsTheGroupTheSpelledIbanOrTheNumberAndTheCount) {
    fixtures::useDesignFonts();
    struct Case {
        AccountFilter row;
        std::string shownName, nameLabel, shownNumber, numberLabel;
    };
    // The category goes before the group on screen, but the label speaks the group: "Ferien" is
    // read as "Privatkonto". The IBAN is spelled with a space between characters, so its own space
    // becomes three: "CH93 07" gives "C H 9 3   0 7". The second row has neither category nor
    // IBAN, so the group and the account number are shown, the number with its own label.
    const std::vector<Case> cases{
        {{.icon = std::nullopt,
          .category = "Ferien",
          .groupName = "Privatkonto",
          .iban = "CH93 07",
          .accountNumber = "100.1",
          .accountOwnerName = "Anna",
          .docCount = 7},
         "Ferien",
         L10n::generic_account_name_voice("Privatkonto"),
         "CH93 07",
         L10n::generic_iban_voice("C H 9 3   0 7")},
        {{.icon = std::nullopt,
          .category = std::nullopt,
          .groupName = "Sparkonto",
          .iban = std::nullopt,
          .accountNumber = "200.2",
          .accountOwnerName = "Ben",
          .docCount = 0},
         "Sparkonto",
         L10n::generic_account_name_voice("Sparkonto"),
         "200.2",
         L10n::accounts_financial_overview_account_number_voice("200.2")},
    };
    for (const auto& c : cases) {
        // The row is only looked at and never tapped here, so it gets no callback.
        TestHost host(AccountFilterItem{.accountFilter = c.row,
                                        .updateSelectedOption = nullptr,
                                        .isSelected = false,
                                        .changeForegroundColorOnSelect = true,
                                        .onSelectedColor = ColorAssets::standardAccent500()});
        EXPECT_EQ(host.find(byText(c.shownName)).accessibilityLabel(), c.nameLabel);
        EXPECT_EQ(host.find(byText(c.shownNumber)).accessibilityLabel(), c.numberLabel);
        // A count of 0 is shown too: the second row must have "(0)" and a spoken label for it.
        EXPECT_EQ(host.find(byText("(" + std::to_string(c.row.docCount) + ")")).accessibilityLabel(),
                  L10n::documents_filter_document_count_voice(c.row.docCount));
        // The colour change is switched on and an accent colour is given, yet the text keeps its
        // normal colour as long as isSelected is false.
        EXPECT_EQ(host.find(byText(c.shownName)).foregroundColor(), ColorAssets::typographyText())
            << "not selected";
    }
}

} // namespace
} // namespace hvk::filteroptionstest
