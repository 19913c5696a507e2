#pragma once
// The module's one entry of the global search, the tab bar and the global menu.
#include "VestrelCore/App/SearchModel.h"

#include <vector>

namespace hvk::accounts_module {

/// Built once, on first use; the texts are those of the language at that moment.
const std::vector<SearchModel::Result>& searchEntries();

} // namespace hvk::accounts_module
