#pragma once
// What a module answers to the federated search: one publisher of results per query, for the
// search list or for one place (tabs, shortcuts, menu, to-dos).
#include "VestrelCore/App/SearchModel.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Completion.h"

#include <concepts>
#include <optional>
#include <string_view>
#include <vector>

namespace hvk {

using SearchResults = std::vector<SearchModel::Result>;
using SearchPublisher = AnyPublisher<SearchResults, Never>;

/// A module type that takes part in the search: `M::search(text, context)`.
template <class M>
concept SearchableType = requires(std::string_view text, const std::optional<SearchModel::Result::Context>& context) {
    { M::search(text, context) } -> std::convertible_to<SearchPublisher>;
};

} // namespace hvk
