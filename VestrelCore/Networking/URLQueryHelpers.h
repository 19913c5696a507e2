#pragma once
// Small value operations on URLs and requests: URL literals, the query as a parameter table,
// replacing or appending query items, fragments, and the query text of a form body.
// Wherever a table becomes query items, the items are sorted by name.
#include "foundation/URL.h"
#include "net/URLRequest.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

using QueryParameters = std::map<std::string, std::string, std::less<>>;

/// A URL written in the source; a text that is no URL stops the program (a defect of the build).
URL urlFromStaticString(std::string_view text);

inline namespace literals {
/// "https://bank.example/route"_url
inline URL operator""_url(const char* text, std::size_t length) {
    return urlFromStaticString(std::string_view(text, length));
}
} // namespace literals

/// The query items with a value; a name given twice keeps its later value.
QueryParameters queryParameters(const URL& url);
/// Replaces the query with the table's items, sorted by name.
void setQueryParameters(URL& url, const QueryParameters& parameters);
/// The old table merged with `parameters` (given values win), written sorted by name.
URL appendingQueryParameters(const URL& url, const QueryParameters& parameters);
/// Exactly these items, in this order (duplicates and items without value kept).
URL settingQueryItems(const URL& url, const std::vector<URLQueryItem>& items);
/// Items that are already percent-encoded, written as they are after the existing ones.
URL appendingPercentEncodedQueryItems(const URL& url, const std::vector<URLQueryItem>& items);
URL settingFragment(const URL& url, std::string_view fragment);
/// "a=1&b=x%20y" for {b: "x y", a: "1"}; none when no query results.
std::optional<std::string> formEncodedQuery(const QueryParameters& parameters);

/// The request with `appendingQueryParameters` applied to its URL; one without URL stays so.
URLRequest addingQueryParameters(const URLRequest& request, const QueryParameters& parameters);
/// The request with `settingQueryItems` applied to its URL; one without URL stays so.
URLRequest settingQueryItems(const URLRequest& request, const std::vector<URLQueryItem>& items);

} // namespace hvk
