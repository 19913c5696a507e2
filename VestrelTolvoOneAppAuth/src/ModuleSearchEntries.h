#pragma once
// The module's two entries of the global search, menu and shortcuts.
#include "VestrelCore/App/SearchModel.h"

#include <vector>

namespace hvk::tolvo_module {

/// Built once, on first use; the texts are those of the language at that moment.
const std::vector<SearchModel::Result>& searchEntries();

} // namespace hvk::tolvo_module
