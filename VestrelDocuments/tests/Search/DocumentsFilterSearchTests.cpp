// The free-text search over the document filter's values: trimmed, case-blind substring matches
// in three sections, blank texts that search nothing, taps that set or clear the filter's value
// and close the screen, account rows only for accounts the user has, and cancel that changes
// nothing.
#include "Search/DocumentsFilterTestSupport.h"
#include "Search/SimpleFilterTestSupport.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelDocuments/Search/DocumentsFilterSearchView.h"
#include "VestrelDocuments/Search/DocumentsFilterSearchViewModel.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk::filteroptionstest {
namespace {

using documentsfiltertest::FilterHarness;

// The phrases are chosen to overlap. "steuer" occurs in one name, one category and both accounts,
// "Kontoauszug" is both a name and a category, and "steuerk" occurs in the first account alone.
// The null among the names is an empty place that must not turn up as a result.
DocumentsSearchResponse filterSearchAnswer() {
    return answer(R"json({"documentIds": ["D1"], "aggregations": {
        "name": [{"aggregationName": "name", "docCount": 4, "phrase": "Steuerauszug"},
                 {"aggregationName": "name", "docCount": 2, "phrase": "Kontoauszug"}, null],
        "categories": [{"aggregationName": "categories", "docCount": 6, "phrase": "Steuern"},
                       {"aggregationName": "categories", "docCount": 1, "phrase": "Kontoauszug"}],
        "accountDescription": [
            {"aggregationName": "accountDescription", "docCount": 3, "phrase": "100.1 Steuerkonto (Anna Muster)"},
            {"aggregationName": "accountDescription", "docCount": 1, "phrase": "999 Steuer fremd (Zora)"}]}})json");
}

// Joins a filter model with the search model built on top of it. The search model works on that
// same filter model, so a test can pick a value through the one and read it back from the other.
struct FilterSearch {
    FilterHarness filter;
    std::shared_ptr<DocumentsFilterSearchViewModel> model;

    explicit FilterSearch(bool withAnswer = true) {
        // The answer is put straight into the filter, so no request has to be sent and settled.
        // Without it the filter is in the state it has before its first answer.
        if (withAnswer)
            filter.model->searchResponse = filterSearchAnswer();
        // The user has account 100.1 and no other, which makes the 999 of the answer a foreign
        // account.
        filter.model->accounts =
            std::optional(AccountFilterAccounts{account("100.1", "Anna Muster", "Steuerkonto")});
        model = std::make_shared<DocumentsFilterSearchViewModel>(filter.model);
    }
    // Lists the phrases in the order of the results. A missing result and an empty one both give
    // an empty list here, so tests that care about the difference read searchResults themselves.
    std::vector<std::string> phrases() const {
        std::vector<std::string> found;
        for (const auto& result : model->searchResults.get().value_or(std::vector<Aggregation>{}))
            found.push_back(result.phrase);
        return found;
    }
};

TEST(DocumentsFilterSearchViewModel, TrimmedTextMatchesPhrasesWhateverTheLetterCase) {
    FilterSearch search;
    EXPECT_FALSE(search.model->showEmptyResultsInfo.get()) << "no text before the first edit";
    search.model->search("  sTEUER \n");
    // Steuerauszug, Steuern and the two account phrases. The foreign account still counts at this
    // stage, since it is dropped later, when the account rows are made.
    EXPECT_EQ(search.phrases().size(), 4u);
    EXPECT_FALSE(search.model->isSearching.get());
    EXPECT_FALSE(search.model->showEmptyResultsInfo.get());
    const auto steuer = search.phrases();
    search.model->search("steuer");
    EXPECT_EQ(search.phrases(), steuer);
    search.model->search("\u00A0steuer\u2009");
    EXPECT_EQ(search.phrases(), steuer) << "Unicode white space around the text is trimmed too";
    search.model->search("kontoauszug");
    EXPECT_EQ(search.phrases(), (std::vector<std::string>{"Kontoauszug", "Kontoauszug"}))
        << "one phrase under two aggregations is found under both";
    // A text that matches nothing gives a result that is present but empty, whereas a blank text
    // gives no result at all. Both show the empty info.
    search.model->search("zzz");
    EXPECT_TRUE(search.model->searchResults.get());
    EXPECT_TRUE(search.model->showEmptyResultsInfo.get());
}

TEST(DocumentsFilterSearchViewModel, BlankTextsAndAFilterWithoutAnswerFindNothing) {
    FilterSearch search;
    // A search with matches comes first, so the blank texts have to take an existing result away
    // instead of merely leaving the initial state as it was.
    search.model->search("steuer");
    // Besides ASCII blanks the list has a no-break space, a line separator and an ideographic
    // space. Trimming by ASCII rules would keep these and search for them.
    for (const auto* blank : {"", "   ", "\n\t", "\u00A0", "\u2028\u3000 "}) {
        search.model->search(blank);
        EXPECT_FALSE(search.model->searchResults.get()) << "'" << blank << "'";
        EXPECT_TRUE(search.model->showEmptyResultsInfo.get());
    }
    FilterSearch withoutAnswer(false);
    withoutAnswer.model->search("steuer");
    EXPECT_FALSE(withoutAnswer.model->searchResults.get());
    EXPECT_TRUE(withoutAnswer.model->showEmptyResultsInfo.get());
}

TEST(DocumentsFilterSearchViewModel, AccountRowsOnlyForTheUsersAccountsByNumber) {
    FilterSearch search;
    EXPECT_FALSE(search.model->accountFilters(*search.filter.model->accounts.get()))
        << "none before a search";
    search.model->search("steuer");
    // The search found two account phrases, but a row also needs one of the accounts passed in.
    // 100.1 is among them and 999 is not, so one row is left, with the count 3 from the answer.
    const auto rows = search.model->accountFilters(*search.filter.model->accounts.get());
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u) << "the account of another customer gives no row";
    EXPECT_EQ((*rows)[0].accountNumber, "100.1");
    EXPECT_EQ((*rows)[0].docCount, 3);
    // The way back from a row to the value that the filter stores: the full phrase from the
    // answer, together with the account's own name for display.
    const auto chosen = search.model->accountSearchAggregation((*rows)[0]);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->account.phrase, "100.1 Steuerkonto (Anna Muster)");
    EXPECT_EQ(chosen->categoryName, "Steuerkonto");
    // The copy differs from the good row in its number alone, so the failed lookup shows that the
    // number decides and that the other fields cannot stand in for it.
    auto stranger = (*rows)[0];
    stranger.accountNumber = "404";
    EXPECT_FALSE(search.model->accountSearchAggregation(stranger));
}

TEST(DocumentsFilterSearchViewModel, PickingSetsTheFiltersValueAndPickingItAgainClearsIt) {
    FilterSearch search;
    auto& filter = *search.filter.model;
    const auto steuerauszug = typeValue(4, "Steuerauszug");
    search.model->selectDocumentType(steuerauszug);
    EXPECT_EQ(filter.selectedDocumentType.get(), std::optional(steuerauszug));
    EXPECT_TRUE(search.model->isSelected(steuerauszug));
    EXPECT_EQ(filter.searchRequestBody().name, std::optional(std::vector<std::string>{"Steuerauszug"}));
    search.model->selectDocumentType(typeValue(2, "Kontoauszug"));
    EXPECT_EQ(filter.selectedDocumentType.get()->phrase, "Kontoauszug") << "another one replaces it";
    // The count is 9 here and was 2 when the value was picked, yet it is taken as the same choice.
    // Phrases are compared and counts are not, so a choice can still be cleared after a new answer
    // has changed its count.
    search.model->selectDocumentType(typeValue(9, "Kontoauszug"));
    EXPECT_FALSE(filter.selectedDocumentType.get()) << "the chosen phrase again clears it";

    // The phrase is right for a category, but the value is of the document type kind. The kind has
    // to be checked as well, because the same phrase can occur under both.
    search.model->selectCategory(typeValue(6, "Steuern"));
    EXPECT_FALSE(filter.selectedCategory.get()) << "a value of another kind is not taken";
    search.model->selectCategory(categoryValue(6, "Steuern"));
    EXPECT_TRUE(search.model->isSelected(categoryValue(1, "Steuern")));
    EXPECT_FALSE(search.model->isSelected(typeValue(1, "Steuern")));
    EXPECT_FALSE(search.model->isSelected(std::nullopt));

    search.model->search("steuer");
    // Takes a copy of the row, which is needed because the list it comes from is a temporary that
    // is gone after this statement.
    const auto row = search.model->accountFilters(*filter.accounts.get())->front();
    search.model->selectAccount(search.model->accountSearchAggregation(row));
    ASSERT_TRUE(filter.selectedAccount.get());
    EXPECT_EQ(filter.selectedAccount.get()->accountNumber, "100.1");
    EXPECT_TRUE(search.model->isSelected(accountValue(3, "100.1 Steuerkonto (Anna Muster)")));
    // An empty choice is ignored and does not clear the account. Clearing takes a second pick of
    // the same account, as the next step shows.
    search.model->selectAccount(std::nullopt);
    EXPECT_TRUE(filter.selectedAccount.get()) << "no account changes nothing";
    search.model->selectAccount(search.model->accountSearchAggregation(row));
    EXPECT_FALSE(filter.selectedAccount.get());
}

// Shows the search screen in a test host. The order of the members matters: root is built with the
// scheduler inside search, and host, declared last, is destroyed first, while the models its view
// uses still exist.
struct ShownFilterSearch {
    FilterSearch search;
    std::shared_ptr<NavigationModel> root = std::make_shared<NavigationModel>(search.filter.scheduler);
    std::unique_ptr<TestHost> host;

    ShownFilterSearch() {
        fixtures::useDesignFonts();
        // The filter is presented on the root before the view is built, so there is something to
        // close. Tests then read from root's state whether the screen is still open.
        root->present(URL::parse("//e-documents/searchFilter").value(), std::any(search.filter.model),
                      NavigationModel::NavigationType::fullScreen);
        search.filter.settle();
        host = std::make_unique<TestHost>(
            modalContext(AnyView(NavigationStack(AnyView(DocumentsFilterSearchView{}))), ModalContext::modal)
                .environmentObject(search.model)
                .environmentObject(root));
        settle();
    }
    void settle() {
        // Model work can change the view, and running the view can schedule new model work, so the
        // two take turns. Three fixed rounds are used in place of a loop that waits for both to be
        // idle and might not end.
        for (int i = 0; i < 3; ++i) {
            search.filter.settle();
            host->runUntilIdle();
        }
    }
    void type(const std::string& text) {
        host->find(byKind(ElementKind::textField)).type(text);
        settle();
    }
};

TEST(DocumentsFilterSearchView, TypedTextShowsTheSectionsAndATapChoosesAndCloses) {
    ShownFilterSearch shown;
    auto& host = *shown.host;
    EXPECT_FALSE(host.exists(byText(L10n::generic_search_result_empty()))) << "nothing before the first edit";
    shown.type("steuer");
    EXPECT_EQ(shown.search.model->searchText.get(), "steuer");
    EXPECT_TRUE(host.exists(byText(L10n::documents_filter_document_type())));
    EXPECT_TRUE(host.exists(byText(L10n::documents_filter_category())));
    EXPECT_TRUE(host.exists(byText(L10n::documents_filter_account_depot())));
    EXPECT_TRUE(host.exists(byIdentifier("documents_filter_search_account_100.1")));
    EXPECT_FALSE(host.exists(byText("999")));
    EXPECT_TRUE(host.exists(byIdentifier("documents_filter_search_cancel")));

    // Makes sure that the screen is open before the tap, as the empty state checked at the end
    // would otherwise prove nothing.
    ASSERT_TRUE(shown.root->state.get().has_value());
    host.find(byIdentifier("documents_filter_search_category_Steuern")).tap();
    shown.settle();
    EXPECT_EQ(shown.search.filter.model->selectedCategory.get(), std::optional(categoryValue(6, "Steuern")));
    EXPECT_FALSE(shown.root->state.get().has_value()) << "the screen closed";
}

TEST(DocumentsFilterSearchView, AnAccountTappedAsTheSectionsAboveItComeOrGoStillIsChosen) {
    struct Case {
        const char* name;
        const char* looked; // the text whose answer the user looks at
        const char* edited; // the text edited to between the look and the tap
        bool sectionsAboveAfter;
    };
    // "steuer" shows types, categories and the account, while "steuerk" matches Steuerkonto alone.
    // Editing from one to the other moves the account row up or down, and the row itself stays a
    // match in both directions.
    for (const auto& c : {Case{"the types and categories going", "steuer", "steuerk", false},
                          Case{"the types and categories coming", "steuerk", "steuer", true}}) {
        SCOPED_TRACE(c.name);
        ShownFilterSearch shown;
        auto& host = *shown.host;
        shown.type(c.looked);
        // The row is looked up before the edit and kept, like a finger already on its way to it.
        // Looking it up again before the tap would hide a row that had been replaced by a new one.
        const auto row =
            host.find(byIdentifier("documents_filter_search_account_100.1")).interactiveAncestor();
        const auto before = row.id();

        // Replaces the whole old text in one edit, so the results go from one answer straight to
        // the other without an empty text in between, which would remove the row. The length in
        // bytes serves as the length of the text because both texts are ASCII.
        host.find(byKind(ElementKind::textField)).edit(0, std::string(c.looked).size(), c.edited);
        shown.settle();
        // Confirms that the sections above really came or went. If they had not, the row would
        // keep its id without being put to the test.
        ASSERT_EQ(host.exists(byText(L10n::documents_filter_document_type())), c.sectionsAboveAfter);
        EXPECT_EQ(host.find(byIdentifier("documents_filter_search_account_100.1")).interactiveAncestor().id(),
                  before);
        EXPECT_NO_THROW(row.tap()) << "the tap went nowhere";
        shown.settle();
        const auto& chosen = shown.search.filter.model->selectedAccount.get();
        EXPECT_EQ(chosen ? chosen->accountNumber : std::string("none"), "100.1");
    }
}

TEST(DocumentsFilterSearchView, NoMatchShowsTheEmptyTextAndCancelChangesNothing) {
    ShownFilterSearch shown;
    auto& host = *shown.host;
    shown.type("zzz");
    EXPECT_TRUE(host.exists(byText(L10n::generic_search_result_empty())));
    EXPECT_FALSE(host.exists(byText(L10n::documents_filter_document_type())));
    ASSERT_TRUE(shown.root->state.get().has_value());
    // Cancel closes the screen just as a tap on a value does, so the closed state alone does not
    // tell them apart. The three selections have to be checked as well.
    host.find(byIdentifier("documents_filter_search_cancel")).tap();
    shown.settle();
    EXPECT_FALSE(shown.root->state.get().has_value());
    EXPECT_FALSE(shown.search.filter.model->selectedDocumentType.get());
    EXPECT_FALSE(shown.search.filter.model->selectedCategory.get());
    EXPECT_FALSE(shown.search.filter.model->selectedAccount.get());
}

} // namespace
} // namespace hvk::filteroptionstest
