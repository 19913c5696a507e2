#pragma once
// The list of the global search: the no-results row, the recent searches while no text is
// typed, and the results grouped into the top results and one section per type. Needs
// `AppCore` and `NavigationModel` as environment objects.
#include "VestrelCore/App/SearchModel.h"
#include "VestrelDashboard/Search/SearchResultTypes.h"
#include "ui/View.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace hvk {

class AppCore;
class NavigationModel;

struct SearchResultsList {
    AnyView body(ViewContext& cx) const;

    /// The one row that says a finished search found nothing.
    static AnyView noResultsSection();
    /// The stored texts, newest first; a tapped one is searched again.
    static AnyView recentSearchesSection(const std::vector<std::string>& texts, const std::weak_ptr<AppCore>& core);

    /// How many rows the type's group shows at most.
    static std::size_t maximumResultsPerType(SearchModel::Result::ResultType type);
    /// Rows of the top group: the first results that are not transactions.
    static constexpr std::size_t topResultsCount = 3;
    /// The results of one type, in their order, cut to the type's maximum.
    static std::vector<SearchModel::Result> resultsOfType(const std::vector<SearchModel::Result>& results,
                                                          SearchModel::Result::ResultType type);
    /// The top group, then one group per type in declaration order; empty groups left out.
    static std::vector<SearchResultGroup> groupedResults(const std::vector<SearchModel::Result>& results);

    /// A tapped recent search becomes the search text (which starts a search).
    static void applyRecentSearch(AppCore& appCore, const std::string& text);
    /// A tapped result: its route full screen, then its title as the newest recent search.
    static void openResult(AppCore& appCore, NavigationModel& navigationModel, const SearchModel::Result& result);
};

} // namespace hvk
