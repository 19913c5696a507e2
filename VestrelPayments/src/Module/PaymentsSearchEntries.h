#pragma once
// The payments entries of the search, shortcuts, tab bar and menu, and the to-do search.
#include "VestrelCore/App/Searchable.h"

#include <vector>

namespace hvk::payments_module {

/// The six entries in their order, with the texts of the current language.
std::vector<SearchModel::Result> makeSearchResults();

/// The to-do entries of the process-wide to-do provider, after starting its loads.
SearchPublisher todoSearch();

} // namespace hvk::payments_module
