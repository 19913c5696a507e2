#pragma once
// One entry of the global menu (`GlobalMenuItem`) and one list section of it
// (`GlobalMenuSection`): values built from the menu configuration and the modules' entries, each
// drawing itself as a list row or section.
#include "VestrelCore/Configuration/ScreenConfigModels.h"
#include "foundation/URL.h"
#include "ui/View.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct GlobalMenuItem {
    using AuthenticationState = GlobalMenuConfigModel::AuthenticationState;

    /// Image name; empty when the entry has none.
    std::string icon;
    /// Already localized, shown as it is.
    std::string text;
    URL destination;
    /// Pushes its destination.
    bool isDrillDown = false;
    /// Presents its destination as a sheet (the finance manager's web pages).
    bool showSheet = false;
    AuthenticationState authState = AuthenticationState::always;

    /// The absolute text of `destination`.
    std::string id() const;
    /// The login rule of the menu: `loggedIn` while logged in, `loggedOut` while not, `always`.
    static bool isVisible(AuthenticationState state, bool isLoggedIn);

    /// The row: a sheet button, a navigation row, or the destination's own view. Its
    /// `linkActive` is view state of the row, false at first.
    AnyView body(ViewContext& cx) const;

    friend bool operator==(const GlobalMenuItem&, const GlobalMenuItem&) = default;
};

struct GlobalMenuSection {
    std::optional<GlobalMenuConfigModel::Item> header;
    std::optional<GlobalMenuConfigModel::Item> footer;
    std::vector<GlobalMenuItem> items;

    /// The items' destinations one after the other, without separators; empty without items.
    std::string id() const;
    /// The list section with its header and footer views when the login rule lets them show.
    AnyView body() const;

    friend bool operator==(const GlobalMenuSection&, const GlobalMenuSection&) = default;
};

} // namespace hvk
