#include "VestrelCore/App/ToDoItem.h"
#include "VestrelStartup/StartupCheck.h"
#include "VestrelStartup/StartupModule.h"
#include "reactive/Sources.h"

namespace hvk {

// The to-do feed lives as long as the search stays subscribed; every other context gets nothing.
SearchPublisher StartupModule::search(std::string_view, const std::optional<SearchModel::Result::Context>& context) {
    if (!context || context->kind != SearchModel::Result::Context::Kind::todoItem)
        return Just(SearchResults{});
    return TodoStorage::shared().todos.publisher().map([](const std::vector<TodoBuilder>& todos) {
        SearchResults results;
        for (const auto& builder : todos)
            if (builder.item)
                results.push_back(builder.item->searchResult());
        return results;
    });
}

} // namespace hvk
