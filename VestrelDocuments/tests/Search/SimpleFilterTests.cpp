// The document-type and category lists of the document filter: no search without a value of the
// facet, a search without that value otherwise (its answer replacing the options, null entries
// dropped, a missing facet leaving only the all row), the failure banner over the given
// options, and the choice that reaches the filter only through the list's back button.
#include "Search/SimpleFilterTestSupport.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/UI/ControlAccessibility.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelDocuments/Search/CategoryFilterViewModel.h"
#include "VestrelDocuments/Search/DocumentFilterOptionRow.h"
#include "VestrelDocuments/Search/DocumentSimpleFilterView.h"
#include "VestrelDocuments/Search/DocumentTypeFilterViewModel.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk::filteroptionstest {
namespace {

using ChosenFacetValue = std::optional<Aggregation>;

// Plays the part of the filter that owns the choice. The value and the write counter sit behind
// shared pointers which the binding's lambdas capture, so copies of the binding reach the same
// storage. The counter lets a test tell a write of an equal value from no write at all.
struct ChosenFacet {
    std::shared_ptr<ChosenFacetValue> value = std::make_shared<ChosenFacetValue>();
    std::shared_ptr<int> writes = std::make_shared<int>(0);
    Binding<ChosenFacetValue> binding() const {
        return Binding<ChosenFacetValue>([value = value] { return *value; },
                                         [value = value, writes = writes](ChosenFacetValue chosen) {
                                             ++*writes;
                                             *value = std::move(chosen);
                                         });
    }
};

// Searches the element and its descendants depth first and stops at the first image named
// checkmark. An element with neither such an image nor children gives false.
bool facetRowHasCheckmark(const Element& e) {
    if (e.kind == ElementKind::image && e.image && e.image->name == "checkmark")
        return true;
    for (const auto& c : e.children)
        if (facetRowHasCheckmark(c))
            return true;
    return false;
}

// Serves as the default options for both facets, so a category list also starts from these type
// values unless a test passes others.
const std::vector<Aggregation>& givenTypes() {
    static const std::vector<Aggregation> types{typeValue(12, "Kontoauszug"), typeValue(3, "Zinsausweis")};
    return types;
}

/// One list of either facet over the recorder.
struct FacetList {
    // The services given to the model hold the address of this object's recorder; a copy would
    // share a model that still reports to the original.
    FacetList(const FacetList&) = delete;
    SearchRecorder search;
    ChosenFacet chosen;
    // Declared after the recorder and so released before it, which keeps the target of the search
    // callback in place while the model is torn down.
    std::shared_ptr<DocumentSimpleFilterViewModel> model;

    // Seeds the binding's storage directly, so the initial value is there when the model is built
    // and the write counter stays at 0. A facet other than categories gets the document-type
    // model.
    FacetList(DocumentSearchAggregationName facet, ChosenFacetValue initial,
              std::optional<std::vector<Aggregation>> options = givenTypes()) {
        *chosen.value = std::move(initial);
        if (facet == DocumentSearchAggregationName::categories)
            model = std::make_shared<CategoryFilterViewModel>(std::move(options), chosen.binding(),
                                                              fullRequest(), search.services());
        else
            model = std::make_shared<DocumentTypeFilterViewModel>(std::move(options), chosen.binding(),
                                                                  fullRequest(), search.services());
        // The provider hears of the session state first, as it does on the main queue.
        search.settle();
    }
};

// Nothing is loaded here: the texts and the starting choice must be right from construction and
// the settling in FacetList alone.
TEST(DocumentSimpleFilterViewModel, EachFacetHasItsTextsAndStartsFromTheFiltersValue) {
    FacetList types(DocumentSearchAggregationName::name, typeValue(12, "Kontoauszug"));
    EXPECT_EQ(types.model->allOptionsText, L10n::documents_filter_type_all());
    EXPECT_EQ(types.model->navigationTitleText, L10n::documents_filter_document_type());
    EXPECT_EQ(types.model->currentlySelectedOption.get(), std::optional(typeValue(12, "Kontoauszug")));
    FacetList categories(DocumentSearchAggregationName::categories, std::nullopt);
    EXPECT_EQ(categories.model->allOptionsText, L10n::documents_filter_category_all());
    EXPECT_EQ(categories.model->navigationTitleText, L10n::documents_filter_category());
    EXPECT_FALSE(categories.model->currentlySelectedOption.get());
}

// The body handed to the model does carry a name, so the decision to search rests on the chosen
// value and not on the body's field. The options given at construction stay as they are.
TEST(DocumentSimpleFilterViewModel, WithoutAValueOfTheFacetShowingSearchesNothing) {
    FacetList list(DocumentSearchAggregationName::name, std::nullopt);
    list.model->loadAllOptions();
    list.search.settle();
    EXPECT_TRUE(list.search.requests.empty());
    EXPECT_EQ(list.model->allOptions.get(), std::optional(givenTypes()));
}

// Runs one sequence for both facets: a search, its answer, then a second search whose answer lacks
// the facet. The facet's own field must be cleared in the body, since a search still limited to
// the chosen value could not offer the other values.
TEST(DocumentSimpleFilterViewModel, WithAValueTheSearchLeavesOutOnlyThatFacet) {
    struct Case {
        DocumentSearchAggregationName facet;
        std::string key;
    };
    for (const auto& c : {Case{DocumentSearchAggregationName::name, "name"},
                          Case{DocumentSearchAggregationName::categories, "categories"}}) {
        FacetList list(c.facet, value(c.facet, 12, "Konto"));
        list.model->loadAllOptions();
        list.search.settle();
        // Asserted, because requests[0] is read below and does not exist if no search went out.
        ASSERT_EQ(list.search.requests.size(), 1u) << c.key;
        auto expected = fullRequest();
        if (c.facet == DocumentSearchAggregationName::name)
            expected.name = std::nullopt;
        else
            expected.categories = std::nullopt;
        EXPECT_EQ(list.search.requests[0], std::optional(expected)) << c.key;
        // The search is still unanswered at this point, so the flag must be up; it has to drop
        // once respond() has run.
        EXPECT_TRUE(list.model->isLoading.get());

        const std::string phrase = c.facet == DocumentSearchAggregationName::name ? "Typ" : "Kategorie";
        // For the type facet the answer holds "B Typ" with 2, a null, and "A Typ" with 1 under the
        // key "name". The null sits in the middle to show that the entry after it is still read,
        // and B comes before A so that sorting by phrase would be noticed.
        list.search.respond(
            answer(R"json({"documentIds": [], "aggregations": {")json" + c.key + R"json(": [
            {"aggregationName": ")json" +
                   c.key + R"json(", "docCount": 2, "phrase": "B )json" + phrase + R"json("}, null,
            {"aggregationName": ")json" +
                   c.key + R"json(", "docCount": 1, "phrase": "A )json" + phrase + R"json("}]}})json"));
        EXPECT_FALSE(list.model->isLoading.get());
        EXPECT_EQ(list.model->allOptions.get(),
                  std::optional(std::vector<Aggregation>{value(c.facet, 2, "B " + phrase),
                                                         value(c.facet, 1, "A " + phrase)}))
            << "null entries dropped, the order kept";

        // The second answer has only the key "other". The two options from the first answer must
        // not linger: allOptions goes back to nullopt, which is not the same as an empty list.
        list.model->loadAllOptions();
        list.search.settle();
        list.search.respond(answer(R"json({"documentIds": [], "aggregations": {"other": []}})json"));
        EXPECT_FALSE(list.model->allOptions.get()) << c.key << ": without the facet only the all row remains";
    }
}

// Puts the document-type list on a test host inside a navigation stack. The active flag stands for
// the screen being open, and the list's back button is expected to clear it.
struct ShownFacetList {
    FacetList list;
    std::shared_ptr<bool> active = std::make_shared<bool>(true);
    // Declared after list and so destroyed first: the views go while the recorder that their model
    // calls into still exists.
    std::unique_ptr<TestHost> host;

    explicit ShownFacetList(ChosenFacetValue initial,
                            std::optional<std::vector<Aggregation>> options = givenTypes())
        : list(DocumentSearchAggregationName::name, std::move(initial), std::move(options)) {
        fixtures::useDesignFonts();
        // The factory below hands out this one instance whenever it is asked, so the model the
        // view works on is the one the tests inspect.
        std::shared_ptr<DocumentSimpleFilterViewModelProtocol> model = list.model;
        Binding<bool> isActive([active = active] { return *active; },
                               [active = active](bool value) { *active = value; });
        host = std::make_unique<TestHost>(AnyView(NavigationStack(AnyView(DocumentSimpleFilterDestination{
                                                      [model] { return model; }, isActive})))
                                              .environmentObject(std::make_shared<NavigationModel>()));
        settle();
    }
    // Alternates between scheduler and host, because each can give the other work: a search result
    // changes the model and needs a render, and showing the view can start a search. The
    // recorder's own settle() alone would leave the host without a render.
    void settle() {
        for (int i = 0; i < 3; ++i) {
            list.search.settle();
            host->runUntilIdle();
        }
    }
    bool selected(const ElementQuery& query) { return isAccessibilitySelected(host->find(query).element()); }
    void tapRow(const std::string& phrase) {
        host->find(byText(phrase)).tap();
        settle();
    }
};

// Follows the choice from the all row to Zinsausweis and out to the filter. The accent colour and
// the selected state must move together, and a repeated tap must not switch the row off. The write
// counter stays at 0 until the back button, which both writes the choice and closes the screen.
TEST(DocumentSimpleFilterView, TheAllRowIsChosenWithoutAValueAndTapsMoveTheCheckMark) {
    ShownFacetList shown(std::nullopt);
    auto& host = *shown.host;
    EXPECT_TRUE(shown.list.search.requests.empty());
    EXPECT_TRUE(facetRowHasCheckmark(host.find(byIdentifier("documents_filter_options_all")).element()));
    EXPECT_FALSE(
        facetRowHasCheckmark(host.find(byIdentifier("documents_filter_option_Kontoauszug")).element()));
    EXPECT_TRUE(shown.selected(byIdentifier("documents_filter_options_all")));
    EXPECT_EQ(host.find(byText(L10n::documents_filter_type_all())).foregroundColor(),
              ColorAssets::standardAccent500());
    // The 12 is the count Kontoauszug was given in givenTypes(), shown in brackets.
    EXPECT_TRUE(host.exists(byText("(12)")));

    shown.tapRow("Zinsausweis");
    EXPECT_FALSE(shown.selected(byIdentifier("documents_filter_options_all")));
    EXPECT_EQ(host.find(byText(L10n::documents_filter_type_all())).foregroundColor(),
              ColorAssets::typographyText());
    EXPECT_EQ(host.find(byText("Zinsausweis")).foregroundColor(), ColorAssets::standardAccent500());
    EXPECT_EQ(host.find(byText("Kontoauszug")).foregroundColor(), ColorAssets::typographyText());
    shown.tapRow("Zinsausweis");
    EXPECT_EQ(shown.list.model->currentlySelectedOption.get(), std::optional(typeValue(3, "Zinsausweis")))
        << "a second tap keeps the choice";
    EXPECT_EQ(*shown.list.chosen.writes, 0) << "nothing reaches the filter before the back button";

    host.find(byIdentifier("documents_filter_options_back")).tap();
    shown.settle();
    EXPECT_EQ(*shown.list.chosen.value, std::optional(typeValue(3, "Zinsausweis")));
    EXPECT_FALSE(*shown.active);
}

// Two fresh lists, both starting from Kontoauszug. Picking the all row makes the back button write
// nullopt. Leaving the choice alone still causes one write, which only the counter can show, as
// the value is equal before and after.
TEST(DocumentSimpleFilterView, BackWritesTheAllRowAsNoValueAndAnUnchangedChoiceAsItWas) {
    {
        ShownFacetList shown(typeValue(12, "Kontoauszug"));
        shown.host->find(byIdentifier("documents_filter_options_all")).tap();
        shown.settle();
        shown.host->find(byIdentifier("documents_filter_options_back")).tap();
        shown.settle();
        EXPECT_FALSE(*shown.list.chosen.value);
        EXPECT_EQ(*shown.list.chosen.writes, 1);
    }
    {
        ShownFacetList shown(typeValue(12, "Kontoauszug"));
        shown.host->find(byIdentifier("documents_filter_options_back")).tap();
        shown.settle();
        EXPECT_EQ(*shown.list.chosen.value, std::optional(typeValue(12, "Kontoauszug")));
        EXPECT_EQ(*shown.list.chosen.writes, 1) << "the unchanged value is written too";
    }
}

// ShownFacetList never calls loadAllOptions(), so the one request recorded here comes from showing
// the view. After the failure Zinsausweis can only come from the options given at construction,
// which means the user can still choose from them.
TEST(DocumentSimpleFilterView, AValueSearchesWhenShownAndAFailureKeepsTheGivenOptionsUnderItsBanner) {
    ShownFacetList shown(typeValue(12, "Kontoauszug"));
    ASSERT_EQ(shown.list.search.requests.size(), 1u) << "shown with a value, the list searches";
    // Checked while the search is unanswered: the given options and the choice are already on
    // screen during loading.
    EXPECT_TRUE(shown.selected(byIdentifier("documents_filter_option_Kontoauszug")));
    APIError unavailable;
    unavailable.status = 503;
    unavailable.title = "Die Suche ist gerade nicht erreichbar";
    shown.list.search.fail(Error(unavailable));
    // fail() advances only the scheduler; the host needs this settling to render the banner.
    shown.settle();
    EXPECT_TRUE(shown.host->exists(byText("Die Suche ist gerade nicht erreichbar")));
    EXPECT_TRUE(shown.host->exists(byText("Zinsausweis")));
    EXPECT_FALSE(shown.list.model->isLoading.get());
}

// Keeps the handle of a row found before the failure and taps that same handle once the banner is
// there. This works only if the row keeps its identity through the render, so the ids are compared
// before the tap.
TEST(DocumentSimpleFilterView, ARowTappedAsTheFailureBannerComesAboveItStillIsChosen) {
    ShownFacetList shown(typeValue(12, "Kontoauszug"));
    auto& host = *shown.host;
    const auto row = host.find(byText("Zinsausweis")).interactiveAncestor();
    const auto before = row.id();

    // The search fails between the user's look and the tap.
    APIError unavailable;
    unavailable.status = 503;
    unavailable.title = "Die Suche ist gerade nicht erreichbar";
    shown.list.search.fail(Error(unavailable));
    shown.settle();
    ASSERT_TRUE(host.exists(byText("Die Suche ist gerade nicht erreichbar")));
    EXPECT_EQ(host.find(byText("Zinsausweis")).interactiveAncestor().id(), before);
    EXPECT_NO_THROW(row.tap()) << "the tap went nowhere";
    shown.settle();
    EXPECT_EQ(shown.list.model->currentlySelectedOption.get(), std::optional(typeValue(3, "Zinsausweis")));
}

// Guards the cost of a tap by counting the body runs of the row view. The first tap takes the mark
// off the all row before the baseline is read, so the measured tap is a move between two ordinary
// rows: Typ 500 loses the mark, Typ 900 gains it, two runs at most. Re-rendering the whole list
// would go far past that.
TEST(DocumentSimpleFilterView, ATapInALongListRendersOnlyTheRowsWhoseMarkMoved) {
    std::vector<Aggregation> many;
    for (int i = 0; i < 1000; ++i)
        many.push_back(typeValue(i, "Typ " + std::to_string(i)));
    // With no starting value there is no search, so the 1000 given rows stay in place for the
    // measurement.
    ShownFacetList shown(std::nullopt, many);
    shown.tapRow("Typ 500");
    const auto before = shown.host->bodyRuns<DocumentsFilterItem>();
    shown.tapRow("Typ 900");
    EXPECT_LE(shown.host->bodyRuns<DocumentsFilterItem>() - before, 2u)
        << "the row losing and the row taking the mark";
    EXPECT_EQ(shown.list.model->currentlySelectedOption.get()->phrase, "Typ 900");
}

} // namespace
} // namespace hvk::filteroptionstest
