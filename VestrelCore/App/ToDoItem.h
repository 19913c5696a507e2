#pragma once
// One entry of the home screen's to-do list. To-dos travel through the search as results of the
// `todoItem` context and are turned back into items by the list.
#include "VestrelCore/App/SearchModel.h"
#include "foundation/URL.h"

#include <cstdint>
#include <optional>
#include <string>

namespace hvk {

struct ToDoItem {
    enum class Rank : std::int64_t { low = 0, normal = 1, high = 2, veryHigh = 3 };
    /// Exactly 0 to 3; none for any other number.
    static std::optional<Rank> rankFromRawValue(std::int64_t raw);

    std::string icon;
    std::string title;
    std::optional<std::string> description;
    Rank rank = Rank::normal;
    double timestamp = 0;
    URL action;
    std::optional<std::int64_t> numUpdates;
    bool flagged = false;
    std::string provider;
    bool dismissible = false;

    /// provider + action + title.
    std::string id() const;
    SearchModel::Result searchResult() const;
    static std::optional<ToDoItem> fromSearchResult(const SearchModel::Result& result);

    friend bool operator==(const ToDoItem& a, const ToDoItem& b);
};

} // namespace hvk
