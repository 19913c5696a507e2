/*
 * Shows the search results in groups, with a notice when a finished search found nothing and the
 * recent searches while the text is empty. The body reads text, results and search state from
 * AppCore, and groupedResults arranges the results into a top group followed by one group per
 * type. Tapping a result goes through openResult, which presents its address and records its
 * title; tapping a recent search writes its text back to AppCore. Row actions hold AppCore and the
 * navigation model weakly, because they can run long after body has returned.
 */
#include "VestrelDashboard/Search/SearchResultsList.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/SectionExtensions.h"
#include "VestrelDashboard/Search/SearchResultItem.h"
#include "ui/Views.h"

#include <memory>
#include <utility>

namespace hvk {

namespace {

using Result = SearchModel::Result;
using ResultType = Result::ResultType;

AnyView searchListRow(AnyView row) {
    return row.listRowBackground(ColorAssets::backgroundSurface());
}

/// A row's button spans the row and keeps its texts leading, as a row that opens a screen does.
AnyView searchRowButton(std::function<void()> action, AnyView label) {
    return Button(std::move(action), std::move(label)).transformElements([](Element& element) {
        element.setAttribute("role", "navigation-link");
    });
}

AnyView searchGroupSection(const SearchResultGroup& group, const std::weak_ptr<AppCore>& core,
                           const std::weak_ptr<NavigationModel>& navigation) {
    // The result's id is the row's identity, so it has to be unique within the group. The same
    // result may still appear in two groups, as each group has its own ForEach.
    auto rows = ForEach(
        group.results, [](const Result& result) { return result.id(); },
        [core, navigation](const Result& result) {
            return searchListRow(searchRowButton(
                                     [core, navigation, result] {
                                         auto appCore = core.lock();
                                         auto navigationModel = navigation.lock();
                                         // Both objects must still exist; if either is gone, the
                                         // tap does nothing.
                                         if (appCore && navigationModel)
                                             SearchResultsList::openResult(*appCore, *navigationModel, result);
                                     },
                                     AnyView(SearchResultItem{result}))
                                     // The results come before their group's heading.
                                     .accessibilitySortPriority(1)
                                     .accessibilityIdentifier("search_result_row"));
        });
    // Headings are shown as written, not in the list's header case.
    return Section({rows}, plainTextCase(Text(group.heading))).id("group-" + group.heading).accessibilityIdentifier("search_group");
}

} // namespace

AnyView SearchResultsList::noResultsSection() {
    return Section({searchListRow(Text(L10n::federated_search_no_results_found())
                                      .foregroundColor(ColorAssets::typographyTextSecondary())
                                      .accessibilitySortPriority(1)
                                      .accessibilityIdentifier("search_no_results"))})
        .id("noResults");
}

AnyView SearchResultsList::recentSearchesSection(const std::vector<std::string>& texts,
                                                 const std::weak_ptr<AppCore>& core) {
    // The text itself serves as the row's identity, so the list passed in should hold no text
    // twice.
    auto rows = ForEach(
        texts, [](const std::string& text) { return text; },
        [core](const std::string& text) {
            return searchListRow(searchRowButton(
                                     [core, text] {
                                         if (auto appCore = core.lock())
                                             applyRecentSearch(*appCore, text);
                                     },
                                     AnyView(SearchResultItem{recentSearch(text)}))
                                     .accessibilityIdentifier("search_recent_row"));
        });
    return Section({rows}, Text(L10n::federated_search_recent_searches())).id("recentSearches");
}

std::size_t SearchResultsList::maximumResultsPerType(ResultType type) {
    switch (type) {
    case ResultType::transactions:
    case ResultType::documents:
        return 10;
    case ResultType::action:
    case ResultType::settings:
    case ResultType::overview:
    case ResultType::list:
    case ResultType::information:
        return 3;
    }
    return 3;
}

// Keeps the order of the input and stops at the limit of the type: of five settings results the
// first three are returned, of twelve documents the first ten. A result without a type is never
// matched.
std::vector<Result> SearchResultsList::resultsOfType(const std::vector<Result>& results, ResultType type) {
    std::vector<Result> matching;
    const auto maximum = maximumResultsPerType(type);
    for (const auto& result : results) {
        if (matching.size() == maximum)
            break;
        if (result.type && SearchModel::Result::rawValue(*result.type) == SearchModel::Result::rawValue(type))
            matching.push_back(result);
    }
    return matching;
}

// A result can appear both in the top group and in the group of its type. Take a transaction, a
// settings result and an untyped one, in that order, with topResultsCount at least 2: the top
// group gets the last two, the settings group the second again, the transactions group the first,
// and the empty groups are removed.
std::vector<SearchResultGroup> SearchResultsList::groupedResults(const std::vector<Result>& results) {
    std::vector<SearchResultGroup> groups;
    SearchResultGroup top{L10n::federated_search_top_results(), {}};
    for (const auto& result : results) {
        // The limit counts results taken, not results seen, so skipped transactions do not use up
        // places.
        if (top.results.size() == topResultsCount)
            break;
        // An absent type compares unequal to transactions, so untyped results are accepted here;
        // this is the one group that shows them.
        if (result.type != ResultType::transactions)
            top.results.push_back(result);
    }
    groups.push_back(std::move(top));
    for (const auto type : SearchModel::Result::allResultTypes)
        groups.push_back({groupTitle(type), resultsOfType(results, type)});
    // Runs after the top group is added too, so that it is dropped when, for example, the results
    // are all transactions.
    std::erase_if(groups, [](const SearchResultGroup& group) { return group.results.empty(); });
    return groups;
}

void SearchResultsList::applyRecentSearch(AppCore& appCore, const std::string& text) {
    appCore.searchText = text;
}

void SearchResultsList::openResult(AppCore& appCore, NavigationModel& navigationModel, const Result& result) {
    // The empty std::any means that no data goes along with the route. What is recorded afterwards
    // is the result's title, not the text that was typed.
    navigationModel.present(result.url, std::any(), NavigationModel::NavigationType::fullScreen);
    appCore.addRecentSearch(result.title);
}

AnyView SearchResultsList::body(ViewContext& cx) const {
    auto& appCore = cx.environmentObject<AppCore>();
    auto& navigationModel = cx.environmentObjectToActOn<NavigationModel>();
    const std::weak_ptr<AppCore> core = appCore.weak_from_this();
    const std::weak_ptr<NavigationModel> navigation = navigationModel.shared_from_this();

    const auto& text = appCore.searchText.value();
    const auto& results = appCore.searchResults.value();
    // Each section in a slot of its own: one that comes or goes (the recent searches as text is
    // typed, a group a late answer brings) leaves the rows of the others their identity, so a row
    // tapped at that moment still opens.
    std::vector<std::pair<std::string, AnyView>> sections;
    // The isSearching test keeps the notice away while a search is still running and has no
    // results yet.
    if (!text.empty() && !appCore.isSearching.value() && results.empty())
        sections.emplace_back("noResults", noResultsSection());
    if (text.empty() && !appCore.recentSearches->empty())
        sections.emplace_back("recentSearches", recentSearchesSection(appCore.recentSearches.value(), core));
    // The slot's key comes from the heading, so headings have to differ between groups.
    for (const auto& group : groupedResults(results))
        sections.emplace_back("group-" + group.heading, searchGroupSection(group, core, navigation));

    // The animation is for the rows; the colour below them follows the appearance at once.
    return backport(List({detail::forEach(std::move(sections))})
                        .animation(Animation::defaultAnimation(), results)
                        .accessibilityIdentifier("search_results_list"))
        .listBackgroundHidden()
        .background(ColorAssets::backgroundDefault(), Edges::all);
}

} // namespace hvk
