#pragma once
// How to reach the bank: the support's opening hours as a list row (`OpeningHoursView`) and
// the sheet with the support call and the same hours (`ContactSheet`).
#include "ui/Binding.h"
#include "ui/View.h"

#include <array>
#include <string>

namespace hvk {

class NavigationModel;

/// The opening hours in two columns, as one accessibility element.
struct OpeningHoursView {
    /// The two column texts, in order.
    static std::array<std::string, 2> columns();
    AnyView body() const;
};

/// A still list with the support call and the opening hours below it; Done closes it.
/// Reads the `NavigationModel` of the environment.
struct ContactSheet {
    /// The presenter's flag, cleared on close; a constant flag ignores it.
    Binding<bool> isPresented;

    explicit ContactSheet(Binding<bool> isPresented = Binding<bool>::constant(false));
    AnyView body(ViewContext& cx) const;

    /// Dismisses this sheet's level (when the level shows it), then clears the flag.
    static void close(NavigationModel* navigationModel, const Binding<bool>& isPresented);
};

} // namespace hvk
