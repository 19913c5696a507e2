#pragma once
// What the global search shows of a result type (its group heading, its row symbol), the entry
// that draws a recent search, and the address of an entry's remote icon.
#include "VestrelCore/App/SearchModel.h"
#include "ui/View.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk {

/// A section of the results: its heading (also its identity) and its rows in order.
struct SearchResultGroup {
    std::string heading;
    std::vector<SearchModel::Result> results;
};

/// The heading of the type's group, in the user's language.
std::string groupTitle(SearchModel::Result::ResultType type);
/// The row symbol of the type: a system symbol, or the document icon for documents.
AnyView symbolImage(SearchModel::Result::ResultType type);

/// The route of the entries that show recent searches; no module serves it.
inline constexpr const char* recentSearchRoute = "//recentSearch";
/// An entry that only draws one stored search text; it is never opened.
SearchModel::Result recentSearch(const std::string& text);

/// `icon` resolved against `iconBaseUrl`, as an absolute text; none without a base URL, without
/// an icon, or when the icon text is no URL reference.
std::optional<std::string> resolvedIconURLString(const SearchModel::Result& result);

} // namespace hvk
