/*
 * Reads and rebuilds URL queries and fragments by way of `URLComponents`. Reading collapses the
 * query into a name-ordered table; writing goes either through that table or, for callers that
 * need order and duplicates kept, straight from an item list. `urlOf` ends the rebuilding
 * functions for URLs, and the request overloads only apply those functions to a copied request.
 */
#include "VestrelCore/Networking/URLQueryHelpers.h"

#include "VestrelCore/Configuration/FatalError.h"


namespace hvk {
namespace {

[[noreturn]] void stop(const std::string& message) {
    fatalError(message);
}

std::vector<URLQueryItem> sortedItems(const QueryParameters& parameters) {
    // The table is ordered by name already.
    std::vector<URLQueryItem> items;
    items.reserve(parameters.size());
    for (const auto& [name, value] : parameters)
        items.push_back({name, value});
    return items;
}

// Components that form no URL give back `fallback`, so callers return their input unchanged and
// report no error.
URL urlOf(const URLComponents& components, const URL& fallback) {
    auto url = components.url();
    return url ? *url : fallback;
}

// RFC 3986 fragment characters stay; everything else (also "%", "#", blanks) is escaped.
std::string percentEncodedFragment(std::string_view fragment) {
    static constexpr std::string_view allowed = "-._~!$&'()*+,;=:@/?";
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type keeps both hex indexes within 0 to 15 for bytes above 0x7F. Each byte is
    // escaped by itself: the UTF-8 bytes C3 A9 become "%C3%A9". Text that is already encoded is
    // encoded again, "a%20b" to "a%2520b".
    for (unsigned char c : fragment) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           allowed.find(char(c)) != std::string_view::npos;
        if (plain) {
            out.push_back(char(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0xF]);
        }
    }
    return out;
}

} // namespace

URL urlFromStaticString(std::string_view text) {
    auto url = URL::parse(text);
    // `stop` does not return, so the dereference below is reached only with a parsed URL.
    if (!url)
        stop("invalid URL literal: " + std::string(text));
    return *url;
}

QueryParameters queryParameters(const URL& url) {
    QueryParameters table;
    const auto items = URLComponents(url).queryItems();
    if (!items)
        return table;
    // An item without a value is skipped and does not erase an earlier value of the same name.
    for (const auto& item : *items)
        if (item.value)
            table.insert_or_assign(item.name, *item.value);
    return table;
}

void setQueryParameters(URL& url, const QueryParameters& parameters) {
    URLComponents components(url);
    components.setQueryItems(sortedItems(parameters));
    url = urlOf(components, url);
}

URL appendingQueryParameters(const URL& url, const QueryParameters& parameters) {
    // The whole query passes through the table, so old items without a value and earlier
    // duplicates are lost: "z=1&a=2&a=3" with {b: "4"} becomes "a=3&b=4&z=1".
    QueryParameters merged = queryParameters(url);
    for (const auto& [name, value] : parameters)
        merged.insert_or_assign(name, value);
    URL result = url;
    setQueryParameters(result, merged);
    return result;
}

URL settingQueryItems(const URL& url, const std::vector<URLQueryItem>& items) {
    URLComponents components(url);
    components.setQueryItems(items);
    return urlOf(components, url);
}

URL appendingPercentEncodedQueryItems(const URL& url, const std::vector<URLQueryItem>& items) {
    URLComponents components(url);
    std::string query = components.percentEncodedQuery.value_or("");
    for (const auto& item : items) {
        // The separator goes in only after existing text. The query "a=1" with the items b (no
        // value) and c = "2" becomes "a=1&b&c=2".
        if (!query.empty())
            query += '&';
        query += item.name;
        if (item.value)
            query += '=' + *item.value;
    }
    components.percentEncodedQuery = query;
    return urlOf(components, url);
}

URL settingFragment(const URL& url, std::string_view fragment) {
    URLComponents components(url);
    components.percentEncodedFragment = percentEncodedFragment(fragment);
    return urlOf(components, url);
}

std::optional<std::string> formEncodedQuery(const QueryParameters& parameters) {
    // The address is only a carrier for the query; nothing but the query text leaves this
    // function.
    auto components = URLComponents::parse("https://form.invalid");
    if (!components)
        return std::nullopt;
    components->setQueryItems(sortedItems(parameters));
    auto url = components->url();
    if (!url)
        return std::nullopt;
    return url->query();
}

URLRequest addingQueryParameters(const URLRequest& request, const QueryParameters& parameters) {
    URLRequest result = request;
    if (result.url)
        result.url = appendingQueryParameters(*result.url, parameters);
    return result;
}

URLRequest settingQueryItems(const URLRequest& request, const std::vector<URLQueryItem>& items) {
    URLRequest result = request;
    if (result.url)
        result.url = settingQueryItems(*result.url, items);
    return result;
}

} // namespace hvk
