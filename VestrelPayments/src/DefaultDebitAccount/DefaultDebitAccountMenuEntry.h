#pragma once
// The menu entry of the default debit account settings: until the settings screens exist the
// global menu places the route's row itself, so the module offers it to the menu's search (and
// to no typed-text search, where the row would open as a page of its own).
#include "VestrelCore/App/Searchable.h"

#include <optional>
#include <string_view>

namespace hvk::payments_module {

SearchPublisher defaultDebitAccountMenuEntries(std::string_view text,
                                               const std::optional<SearchModel::Result::Context>& context);

} // namespace hvk::payments_module
