#pragma once
// Closing a dashboard modal: through its navigation level when the level shows one of the
// screen's own routes, then through the presenter's flag.
#include "ui/Binding.h"

#include <initializer_list>
#include <string_view>

namespace hvk {

class NavigationModel;

namespace dashboard_menu {

/// Whether dismissing `level` closes a presentation of one of `hosts`. A screen that a presenter
/// shows with a flag of its own (a sheet over the login) reads the presenter's level, whose
/// dismissal would close the presenter's screen instead.
bool levelShowsRoute(const NavigationModel& level, std::initializer_list<std::string_view> hosts);

/// Dismisses `level` (without completion) when it shows one of `hosts`, then clears `isPresented`.
void closePresentation(NavigationModel* level, std::initializer_list<std::string_view> hosts,
                       const Binding<bool>& isPresented);

} // namespace dashboard_menu
} // namespace hvk
