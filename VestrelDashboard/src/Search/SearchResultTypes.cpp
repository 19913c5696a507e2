/*
 * Maps result types to group headings and symbols, and prepares results for the search rows.
 * groupTitle names the groups of the results list, symbolImage stands in for a result without an
 * icon, recentSearch wraps a stored text as a result so that it can use the same row, and
 * resolvedIconURLString gives the address for an icon that comes with a base address.
 */
#include "VestrelDashboard/Search/SearchResultTypes.h"

#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "ui/Views.h"

namespace hvk {

using ResultType = SearchModel::Result::ResultType;

std::string groupTitle(ResultType type) {
    switch (type) {
    case ResultType::action:
        return L10n::federated_search_result_actions();
    case ResultType::settings:
        return L10n::generic_settings();
    case ResultType::overview:
        return L10n::federated_search_result_overview();
    case ResultType::list:
        return L10n::federated_search_accounts_and_cards();
    case ResultType::transactions:
        return L10n::generic_transactions();
    case ResultType::information:
        return L10n::generic_information();
    case ResultType::documents:
        return L10n::appsettings_notifications_overview_documents_label();
    }
    // Reached only by a value outside the enumerators. With no default label, a compiler that
    // checks enum switches can report an enumerator added later without a heading.
    return {};
}

AnyView symbolImage(ResultType type) {
    switch (type) {
    case ResultType::action:
        return Image::system("play.fill");
    case ResultType::settings:
        return Image::system("gear");
    case ResultType::overview:
    case ResultType::list:
        return Image::system("list.bullet");
    case ResultType::transactions:
        return Image::system("magnifyingglass");
    case ResultType::information:
        return Image::system("info.circle.fill");
    case ResultType::documents:
        return assetImage("Icons/Docs/Document/Outlined-20");
    }
    return {};
}

SearchModel::Result recentSearch(const std::string& text) {
    // Built field by field: every icon stays absent (no copying of `icon` into the others).
    return SearchModel::Result{.title = text,
                               .confidence = 1.0F,
                               .url = urlFromStaticString(recentSearchRoute),
                               .dismissible = false};
}

// Gives nullopt when the base address or icon is missing, the icon is empty, or the two do not
// form an address; the row then draws its fallback.
std::optional<std::string> resolvedIconURLString(const SearchModel::Result& result) {
    if (!result.iconBaseUrl || !result.icon || result.icon->empty())
        return std::nullopt;
    const auto resolved = URL::parse(*result.icon, *result.iconBaseUrl);
    if (!resolved)
        return std::nullopt;
    return resolved->absoluteString();
}

} // namespace hvk
