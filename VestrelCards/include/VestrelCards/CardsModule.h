#pragma once
// The cards module of this build: it registers the cards client and answers "//cards/data" with
// a publisher of the customer's cards joined with their faces and accounts (`CardList`, on the
// main queue); the query item "cardsState" filters ("ALL" when absent), the route's data is the
// reload flag.
#include "VestrelCore/App/Modular.h"

#include <any>
#include <optional>

namespace hvk {

struct CardsModule {
    static std::optional<ModularResponse> response(const URL& url, const std::any& data);
    static bool canHandle(const URL& url, const std::any& data);
    static void registerDependencies();
    static void prepareForSearch() {}
};

} // namespace hvk
