#pragma once
// The cards module: it registers the cards client and answers every route of the host "cards" by
// the last component of its path. "data" hands out a publisher of the customer's cards joined with
// their faces and accounts (`CardList`, on the main queue; the query item "cardsState" filters,
// "ALL" when absent; the route's data is the reload flag). "detail" opens a card's details, the
// four action paths a card action; "overview", the empty path and every other path show the list
// of the customer's cards. Its search offers the one cards entry to the search, the shortcuts, the
// tab bar and the menu.
#include "VestrelCore/App/Modular.h"
#include "VestrelCore/App/Searchable.h"

#include <any>
#include <optional>
#include <string_view>
#include <vector>

namespace hvk {

struct CardsModule {
    static constexpr const char* host = "cards";

    static std::optional<ModularResponse> response(const URL& url, const std::any& data);
    static bool canHandle(const URL& url, const std::any& data);
    static void registerDependencies();
    static void prepareForSearch() {}
    /// The cards entry, filtered by the text and the context.
    static SearchPublisher search(std::string_view text,
                                  const std::optional<SearchModel::Result::Context>& context);
    /// The one cards entry, in the texts of the language of its first use.
    static const std::vector<SearchModel::Result>& searchResults();
};

} // namespace hvk
