#pragma once
// The menu entry of the default debit account settings: until the settings screens exist the
// global menu places the route's row itself, so the module offers it to the menu's search (and
// to no typed-text search, where the row would open as a page of its own).
#include "VestrelCore/App/Searchable.h"

#include <vector>

namespace hvk::payments_module {

/// The row of the default debit account settings, offered to the global menu only.
const std::vector<SearchModel::Result>& defaultDebitAccountMenuResults();

} // namespace hvk::payments_module
