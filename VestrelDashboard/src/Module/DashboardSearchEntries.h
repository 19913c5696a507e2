#pragma once
// The dashboard's own entries of the federated search: app information and the call button for
// the global menu, the to-do list for the text search and the home tab.
#include "VestrelCore/App/SearchModel.h"

#include <vector>

namespace hvk::dashboard_module {

/// Built once, on first use (thread-safe); the texts are those of the language at that moment.
const std::vector<SearchModel::Result>& searchEntries();

} // namespace hvk::dashboard_module
