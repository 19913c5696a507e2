// The document filter screen as a user sees it: the show button's count, the date pickers behind
// the time-range switch, the amount mismatch banner around the maximum, the option rows with
// their current values (the account row closed while the accounts are missing), the lists they
// push and what those hand back, and the magnifying glass that presents the free-text search.
#include "Search/DocumentsFilterTestSupport.h"
#include "Search/SimpleFilterTestSupport.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelDocuments/Search/DocumentsFilterView.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace hvk::filteroptionstest {
namespace {

using documentsfiltertest::FilterHarness;

// The ids run from D0, so two documents give "D0","D1", the comma coming in once the list has
// begun. The aggregations stay the same whatever the number of documents, so the option lists
// offer the same choices after each answer.
DocumentsSearchResponse filterScreenAnswer(std::size_t documents) {
    std::string ids;
    for (std::size_t i = 0; i < documents; ++i)
        ids += (ids.empty() ? "\"D" : ",\"D") + std::to_string(i) + "\"";
    return answer(R"json({"documentIds": [)json" + ids + R"json(], "aggregations": {
        "name": [{"aggregationName": "name", "docCount": 30, "phrase": "Kontoauszug"},
                 {"aggregationName": "name", "docCount": 12, "phrase": "Zinsausweis"}],
        "categories": [{"aggregationName": "categories", "docCount": 42, "phrase": "Konto"}],
        "accountDescription": [
            {"aggregationName": "accountDescription", "docCount": 42, "phrase": "100.1 Privatkonto (Anna Muster)"}]}})json");
}

// Looks through the element and everything below it for a text equal to the whole string. A row
// reading "100.1 Privatkonto" would not count as showing "Privatkonto".
bool filterScreenRowShows(const Element& e, const std::string& text) {
    if (e.text == text)
        return true;
    for (const auto& c : e.children)
        if (filterScreenRowShows(c, text))
            return true;
    return false;
}

// The order of the members matters: the navigation model takes its scheduler from the filter, and
// the host comes last so that the views go before the model and the flag they use.
struct ShownFilterScreen {
    FilterHarness filter;
    std::shared_ptr<bool> active = std::make_shared<bool>(true);
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>(filter.scheduler);
    std::unique_ptr<TestHost> host;

    ShownFilterScreen() {
        fixtures::useDesignFonts();
        filter.settle();
        // Both closures hold the shared flag, so what the screen writes to close itself can be
        // read through active.
        Binding<bool> isActive([active = active] { return *active; },
                               [active = active](bool value) { *active = value; });
        host = std::make_unique<TestHost>(
            AnyView(NavigationStack(AnyView(DocumentsFilterView{filter.model, isActive})))
                .environmentObject(navigation));
        settle();
    }
    // Model and views take turns: a value delivered by the scheduler may need a render, and a
    // render may start work on the scheduler. Three turns let such chains run out.
    void settle() {
        for (int i = 0; i < 3; ++i) {
            filter.settle();
            host->runUntilIdle();
        }
    }
    /// The index is active and the search answers with `documents` ids.
    void answerSearch(std::size_t documents) {
        // The index answer has to be settled first, since it is what starts the search and puts a
        // new subject in place. A search answer sent earlier would reach no one.
        filter.answer(filter.index, DocumentsSearchIndexStateResponse{true});
        settle();
        filter.answer(filter.search, filterScreenAnswer(documents));
        settle();
    }
    // The number 100.1 also begins the account phrase in filterScreenAnswer, which lets the filter
    // pair the loaded account with the phrase it searches by.
    void answerAccounts() {
        filter.answer(filter.accounts,
                      DocumentsFilterViewModel::AccountList{account("100.1", "Anna Muster")});
        settle();
    }
    // Looks the button up anew on each call, so its state is that of the latest render.
    ElementRef show() { return host->find(byIdentifier("documents_filter_show")); }
};

TEST(DocumentsFilterView, TheShowButtonCountsOnceDocumentsAreFoundAndClosesTheScreen) {
    ShownFilterScreen shown;
    EXPECT_TRUE(shown.host->exists(byText(L10n::documents_filter_show_documents(""))));
    EXPECT_FALSE(shown.show().isEnabled());
    shown.answerSearch(42);
    EXPECT_TRUE(shown.host->exists(byText(L10n::documents_filter_show_documents("42"))));
    EXPECT_TRUE(shown.show().isEnabled());
    // The tap writes false through the binding, which is the flag read below.
    shown.show().tap();
    shown.settle();
    EXPECT_FALSE(*shown.active) << "back to the documents list";
}

// An amount text that reads as none stays under its note and keeps the show button off, even
// when the search without it finds documents; corrected, the documents can be shown again.
TEST(DocumentsFilterView, AnUnreadAmountKeepsTheShowButtonOffUntilItIsCorrected) {
    ShownFilterScreen shown;
    shown.answerSearch(42);
    // The button must be on before the amount is typed, or its being off later would prove
    // nothing.
    ASSERT_TRUE(shown.show().isEnabled());
    shown.host->find(byIdentifier("documents_filter_amount_switch")).toggle();
    shown.settle();
    // The first text field is the minimum, as the model value checked below shows.
    auto field = shown.host->findAll(byKind(ElementKind::textField)).front();
    field.focus();
    field.type("12.50");
    shown.settle();
    shown.filter.answer(shown.filter.search, filterScreenAnswer(42));
    shown.settle();
    // The text 12.50 is neither cut to 12 nor rounded to 13. The minimum stays empty and the note
    // explains why.
    EXPECT_FALSE(shown.filter.model->amountRangeMinimum.value());
    EXPECT_TRUE(shown.host->exists(byText(L10n::generic_amount_input_whole_only())));
    EXPECT_FALSE(shown.show().isEnabled()) << "no documents shown without the amount typed";
    field.clear();
    field.type("12");
    shown.settle();
    shown.filter.answer(shown.filter.search, filterScreenAnswer(3));
    shown.settle();
    // The text 12 is a whole number, so it reaches the model and no longer holds the button back.
    EXPECT_EQ(shown.filter.model->amountRangeMinimum.value(), 12);
    EXPECT_TRUE(shown.show().isEnabled());
}

// Finds the direct parent of the first element with this text, depth first. The text of the
// starting element itself isn't compared, so null means that nothing below it matches. The result
// points into the tree passed in and must not outlive it.
const Element* filterScreenRowOf(const Element& e, const std::string& text) {
    for (const auto& c : e.children) {
        if (c.text == text)
            return &e;
        if (const auto* found = filterScreenRowOf(c, text))
            return found;
    }
    return nullptr;
}

TEST(DocumentsFilterView, TheSpinnerAndCountSitAtTheRowsSpacingAndOnlyTheTimeLabelIsColoured) {
    ShownFilterScreen shown;
    auto& host = *shown.host;
    host.find(byIdentifier("documents_filter_time_range_switch")).toggle();
    shown.settle();
    shown.answerSearch(42);
    // Loading is set by hand after the answer, so the label has a count and a spinner at the same
    // time.
    shown.filter.model->isLoading = true;
    shown.settle();
    // The label is the parent of the count's text, found this way because it has no identifier of
    // its own here. The pointer is used up before anything renders again.
    const auto* label = filterScreenRowOf(shown.show().element(), L10n::documents_filter_show_documents("42"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->kind, ElementKind::hstack);
    EXPECT_EQ(label->children.size(), 2u) << "spinner and text";
    EXPECT_EQ(label->spacing, std::nullopt) << "the row's own spacing, besides the spinner's padding";

    // An empty colour means the view set none, which differs from setting the default text colour.
    const auto colour = [&host](const std::string& text) {
        return std::optional<Color>(host.find(byText(text)).element().foreground);
    };
    EXPECT_EQ(colour(L10n::documents_filter_timerange()), std::optional(ColorAssets::typographyText()));
    EXPECT_EQ(colour(L10n::generic_amount()), std::nullopt)
        << "the amount switch keeps the label's own colour";
}

TEST(DocumentsFilterView, TheSwitchesShowTheirFieldsAndTheMismatchBannerWrapsTheMaximum) {
    ShownFilterScreen shown;
    auto& host = *shown.host;
    // The date fields are absent while their switch is off, not merely disabled.
    EXPECT_FALSE(host.exists(byIdentifier("documents_filter_start_date")));
    host.find(byIdentifier("documents_filter_time_range_switch")).toggle();
    shown.settle();
    EXPECT_TRUE(shown.filter.model->isTimeRangeEnabled.get()) << "the switch writes the filter";
    EXPECT_TRUE(host.exists(byText(L10n::documents_filter_timerange_start_not_set())));
    EXPECT_TRUE(host.exists(byText(L10n::documents_filter_timerange_end_not_set())));

    host.find(byIdentifier("documents_filter_amount_switch")).toggle();
    shown.settle();
    ASSERT_TRUE(host.exists(byIdentifier("documents_filter_amount_max")));
    // The bounds are written to the model directly, so this checks the banner alone and not the
    // reading of typed text. A minimum of 100 over a maximum of 50 is a mismatch, and raising the
    // maximum to 500 ends it.
    shown.filter.model->amountRangeMinimum = std::optional<std::int64_t>(100);
    shown.filter.model->amountRangeMaximum = std::optional<std::int64_t>(50);
    shown.settle();
    EXPECT_TRUE(host.exists(byText(L10n::documents_filter_amount_range_limit_missmatch_message_title())));
    shown.filter.model->amountRangeMaximum = std::optional<std::int64_t>(500);
    shown.settle();
    EXPECT_FALSE(host.exists(byText(L10n::documents_filter_amount_range_limit_missmatch_message_title())));
    // The banner is drawn around the maximum field, so taking it away must leave the field in
    // place.
    EXPECT_TRUE(host.exists(byIdentifier("documents_filter_amount_max"))) << "the field stays";
}

TEST(DocumentsFilterView, TheTypeListHandsItsChoiceBackAndTheRowShowsIt) {
    ShownFilterScreen shown;
    auto& host = *shown.host;
    // The options come from the search answer, so the list has nothing to offer before it.
    shown.answerSearch(42);
    host.find(byIdentifier("documents_filter_document_type")).tap();
    shown.settle();
    ASSERT_TRUE(host.exists(byIdentifier("documents_filter_options")));
    // Taken before the tap, so a search started by the tap itself would show as a higher number.
    const auto searches = shown.filter.searches.size();
    host.find(byIdentifier("documents_filter_option_Zinsausweis")).tap();
    shown.settle();
    EXPECT_EQ(shown.filter.searches.size(), searches) << "a tap in the list does not search yet";
    // Going back is what hands the choice over: the model's selection, the request and the row are
    // checked only after it.
    host.find(byIdentifier("documents_filter_options_back")).tap();
    shown.settle();
    EXPECT_FALSE(host.exists(byIdentifier("documents_filter_options")));
    EXPECT_EQ(shown.filter.model->selectedDocumentType.get()->phrase, "Zinsausweis");
    // The request names the type by its phrase, in a list of one.
    EXPECT_EQ(shown.filter.lastRequest().name, std::optional(std::vector<std::string>{"Zinsausweis"}));
    EXPECT_TRUE(filterScreenRowShows(host.find(byIdentifier("documents_filter_document_type")).element(),
                                     "Zinsausweis"));
}

TEST(DocumentsFilterView, TheAccountRowOpensOnceTheAccountsAreThere) {
    ShownFilterScreen shown;
    auto& host = *shown.host;
    shown.answerSearch(42);
    // The search has already answered with an account phrase, yet the row stays closed, because
    // the accounts come from a load of their own.
    EXPECT_FALSE(host.find(byIdentifier("documents_filter_account")).isEnabled()) << "accounts not loaded";
    shown.answerAccounts();
    ASSERT_TRUE(host.find(byIdentifier("documents_filter_account")).isEnabled());
    host.find(byIdentifier("documents_filter_account")).tap();
    shown.settle();
    // The entries are identified by account number, here the 100.1 from answerAccounts.
    host.find(byIdentifier("documents_filter_account_100.1")).tap();
    shown.settle();
    host.find(byIdentifier("documents_filter_accounts_back")).tap();
    shown.settle();
    ASSERT_TRUE(shown.filter.model->selectedAccount.get());
    // The tap on 100.1 sends the whole phrase of the search answer, not the bare number, since the
    // search compares phrases.
    EXPECT_EQ(shown.filter.lastRequest().accountDescription,
              std::optional(std::vector<std::string>{"100.1 Privatkonto (Anna Muster)"}));
    // The row must hold a text that is just "Privatkonto", the middle part of the phrase without
    // number and holder.
    EXPECT_TRUE(
        filterScreenRowShows(host.find(byIdentifier("documents_filter_account")).element(), "Privatkonto"))
        << "the row shows the account's category";
}

TEST(DocumentsFilterView, TheMagnifyingGlassPresentsTheSearchOverTheWholeScreen) {
    ShownFilterScreen shown;
    shown.host->find(byIdentifier("documents_filter_search_button")).tap();
    shown.settle();
    const auto& state = shown.navigation->state.get();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->url.absoluteString(), "//e-documents/searchFilter");
    EXPECT_EQ(state->type, NavigationModel::NavigationType::fullScreen);
    // A cast on the pointer gives null for another type instead of throwing. The type has to match
    // exactly, so the data must be a shared pointer to the model itself.
    const auto* data = std::any_cast<std::shared_ptr<DocumentsFilterViewModel>>(&state->data);
    ASSERT_TRUE(data);
    // The pointers are compared: the search works on this very filter, so a choice made there
    // counts here too.
    EXPECT_EQ(*data, shown.filter.model);
}

TEST(DocumentsFilterView, AFailedSearchStopsTheSpinnerAndOffersARetry) {
    ShownFilterScreen shown;
    auto& host = *shown.host;
    shown.filter.answer(shown.filter.index, DocumentsSearchIndexStateResponse{true});
    shown.settle();
    // Makes sure a search is waiting, so that the failure below reaches it.
    ASSERT_EQ(shown.filter.searches.size(), 1u);
    APIError unavailable;
    unavailable.status = 503;
    unavailable.title = "Die Suche ist gerade nicht erreichbar";
    // A failure ends the subject without a value, so it is sent directly and not through answer,
    // which would send a value and finish.
    shown.filter.search.send(Completion<Error>::failure(Error(unavailable)));
    shown.settle();
    ASSERT_TRUE(host.exists(byIdentifier("documents_filter_search_error")));
    EXPECT_TRUE(host.exists(byText("Die Suche ist gerade nicht erreichbar")));
    EXPECT_FALSE(shown.filter.model->isLoading.get()) << "the show button's spinner stops";
    EXPECT_FALSE(shown.show().isEnabled());

    host.find(byText(L10n::general_data_cant_be_loaded_screen_button_text())).tap();
    shown.settle();
    // The retry has put a new subject into search, so the next answer belongs to the second load.
    EXPECT_EQ(shown.filter.searches.size(), 2u) << "the retry runs the search again";
    shown.filter.answer(shown.filter.search, filterScreenAnswer(3));
    shown.settle();
    EXPECT_FALSE(host.exists(byIdentifier("documents_filter_search_error")));
    EXPECT_TRUE(host.exists(byText(L10n::documents_filter_show_documents("3"))));
}

// A banner appearing above the list must not give the switch a new identity. The switch is looked
// up before the failure and touched after it, as by a finger already on its way down.
TEST(DocumentsFilterView, ASwitchTouchedAsAFailureComesAboveTheListStillTakesTheTouch) {
    // One way for a banner to appear, with the identifier that proves it did.
    struct Case {
        const char* name;
        std::function<void(ShownFilterScreen&)> comes; // between the user's look and the touch
        const char* banner;
    };
    APIError unavailable;
    unavailable.status = 503;
    unavailable.title = "Gerade nicht erreichbar";
    const std::vector<Case> cases{
        {"the search failing",
         [unavailable](ShownFilterScreen& shown) {
             // A search can only fail once it runs, so this case first needs an active index. The
             // other two end at the index and start no search.
             shown.filter.answer(shown.filter.index, DocumentsSearchIndexStateResponse{true});
             shown.settle();
             shown.filter.search.send(Completion<Error>::failure(Error(unavailable)));
         },
         "documents_filter_search_error"},
        {"the index not ready",
         [](ShownFilterScreen& shown) {
             shown.filter.answer(shown.filter.index, DocumentsSearchIndexStateResponse{false});
         },
         "documents_filter_index_not_ready"},
        {"the index state failing",
         [unavailable](ShownFilterScreen& shown) {
             shown.filter.index.send(Completion<Error>::failure(Error(unavailable)));
         },
         "documents_filter_index_error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh screen for each case, so no banner or switch position carries over from the one
        // before.
        ShownFilterScreen shown;
        auto& host = *shown.host;
        // This reference is kept across the new renders on purpose. Looking the switch up again
        // before the touch would hide a changed identity.
        const auto toggle = host.find(byIdentifier("documents_filter_time_range_switch"));
        const auto before = toggle.id();

        c.comes(shown);
        shown.settle();
        ASSERT_TRUE(host.exists(byIdentifier(c.banner)));
        // The same id before and after means the view was kept and not rebuilt further down the
        // list.
        EXPECT_EQ(host.find(byIdentifier("documents_filter_time_range_switch")).id(), before);
        EXPECT_NO_THROW(toggle.toggle()) << "the touch went nowhere";
        shown.settle();
        EXPECT_TRUE(shown.filter.model->isTimeRangeEnabled.get());
    }
}

TEST(DocumentsFilterView, AnIndexNotReadySaysSoAndItsRetryAsksAgain) {
    ShownFilterScreen shown;
    auto& host = *shown.host;
    shown.filter.answer(shown.filter.index, DocumentsSearchIndexStateResponse{false});
    shown.settle();
    ASSERT_TRUE(host.exists(byText(L10n::documents_filter_index_not_ready_message())));
    // An index that isn't ready starts no search, so there is no request to answer yet.
    EXPECT_TRUE(shown.filter.searches.empty());
    host.find(byText(L10n::general_data_cant_be_loaded_screen_button_text())).tap();
    shown.settle();
    // The retry has replaced the index subject, so this answers the second load. The message goes
    // and the first search starts.
    shown.filter.answer(shown.filter.index, DocumentsSearchIndexStateResponse{true});
    shown.settle();
    EXPECT_FALSE(host.exists(byText(L10n::documents_filter_index_not_ready_message())));
    EXPECT_EQ(shown.filter.searches.size(), 1u) << "the active index searches";
}

} // namespace
} // namespace hvk::filteroptionstest
