#pragma once
// The default result filter of every searchable module: by place of display when a context is
// given, else by the typed text in the entries' keywords. Works on any entry type with a
// `keywords` text and a `contexts` list (the search model's result).
#include "reactive/AnyPublisher.h"
#include "reactive/Sources.h"

#include <algorithm>
#include <concepts>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace hvk {

/// Whether `keywords` contains `query`, letters compared without case (accents count).
bool keywordsContain(std::string_view keywords, std::string_view query);
/// Unicode lower case of a UTF-8 text, as the search asks modules for it; other bytes unchanged.
std::string lowercasedText(std::string_view text);
/// Without white space and line breaks (Unicode's) at either end.
std::string trimmingWhitespaceAndNewlines(std::string_view text);

template <class R>
concept SearchEntry = requires(const R& entry) {
    { entry.keywords } -> std::convertible_to<std::string_view>;
    std::ranges::begin(entry.contexts);
};

template <SearchEntry R>
using SearchContextOf = std::ranges::range_value_t<decltype(std::declval<R>().contexts)>;

/// With a context: the entries offered there (the query is ignored). Without: the entries whose
/// keywords contain the query; an empty query finds nothing. Order and entries unchanged.
template <SearchEntry R>
std::vector<R> filteredResults(std::string_view query, const std::optional<SearchContextOf<R>>& context,
                               const std::vector<R>& entries) {
    std::vector<R> result;
    if (context) {
        for (const auto& entry : entries)
            if (std::ranges::find(entry.contexts, *context) != std::ranges::end(entry.contexts))
                result.push_back(entry);
        return result;
    }
    if (query.empty())
        return result;
    for (const auto& entry : entries)
        if (keywordsContain(entry.keywords, query))
            result.push_back(entry);
    return result;
}

/// One list, delivered at once on the caller's thread, then finished.
template <SearchEntry R>
AnyPublisher<std::vector<R>, Never> filterResults(std::string_view query,
                                                  const std::optional<SearchContextOf<R>>& context,
                                                  const std::vector<R>& entries) {
    return Just(filteredResults(query, context, entries));
}

} // namespace hvk
