#pragma once
// The menu row of the delivery settings: until the app's settings screens exist the global menu
// places the route's row itself, so the module offers it to the menu's search only (typed text
// would open it as a page of its own), and only while the contract lets the customer change it.
#include "VestrelCore/App/Searchable.h"

#include <vector>

namespace hvk::delivery_menu {

/// The row "//e-documents/documentDeliverySettings" that the menu pushes the settings from; none while the
/// delivery settings are switched off.
std::vector<SearchModel::Result>
documentDeliverySettingsMenuResults(const std::optional<bool>& settingsEnabled);

} // namespace hvk::delivery_menu
