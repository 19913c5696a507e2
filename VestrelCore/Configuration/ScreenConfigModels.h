#pragma once
// The screen configuration files "global_menu_config", "shortcuts_config", "tabs_config" and
// "style_config". Route texts are internal routes, compared as texts by their consumers.
#include "json/CodingKeys.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk {

struct GlobalMenuConfigModel {
    enum class AuthenticationState { loggedIn, loggedOut, always };

    struct Item {
        std::string destination;
        AuthenticationState authState = AuthenticationState::always;
        static constexpr auto codingKeys = json::keys(json::key("destination", &Item::destination),
                                                      json::key("authState", &Item::authState));
        friend bool operator==(const Item&, const Item&) = default;
    };

    struct Section {
        std::optional<Item> header;
        std::vector<Item> items;
        std::optional<Item> footer;
        static constexpr auto codingKeys =
            json::keys(json::key("header", &Section::header), json::key("items", &Section::items),
                       json::key("footer", &Section::footer));
        friend bool operator==(const Section&, const Section&) = default;
    };

    std::vector<Section> globalMenuSections;
    static constexpr auto codingKeys =
        json::keys(json::key("globalMenuSections", &GlobalMenuConfigModel::globalMenuSections));
};

/// Whether an entry with `state` is shown for the current login state.
constexpr bool isShown(GlobalMenuConfigModel::AuthenticationState state, bool isLoggedIn) {
    using S = GlobalMenuConfigModel::AuthenticationState;
    return state == S::always || (state == S::loggedIn) == isLoggedIn;
}

struct ShortcutsConfigModel {
    std::vector<std::string> defaultShortcuts;
    static constexpr auto codingKeys =
        json::keys(json::key("defaultShortcuts", &ShortcutsConfigModel::defaultShortcuts));
};

struct TabsConfigModel {
    std::vector<std::string> defaultTabs; // advanced ("AFO") or unknown overview type
    std::vector<std::string> bfo;         // basic overview type
    static constexpr auto codingKeys = json::keys(json::key("defaultTabs", &TabsConfigModel::defaultTabs),
                                                  json::key("bfo", &TabsConfigModel::bfo));
};

struct Shadow {
    std::vector<std::int64_t> position; // x offset, y offset, blur radius; fewer than three: no shadow
    std::optional<std::string> color;   // asset colour name; none: "typographyText"
    double opacity = 0;
    static constexpr auto codingKeys =
        json::keys(json::key("position", &Shadow::position), json::key("color", &Shadow::color),
                   json::key("opacity", &Shadow::opacity));

    bool isDrawable() const { return position.size() >= 3; }
    std::string colorName() const { return color.value_or("typographyText"); }
};

struct ElementStyle {
    std::int64_t cornerRadius = 0;
    Shadow shadowDefault;
    Shadow shadowRaised;
    static constexpr auto codingKeys = json::keys(json::key("cornerRadius", &ElementStyle::cornerRadius),
                                                  json::key("shadowDefault", &ElementStyle::shadowDefault),
                                                  json::key("shadowRaised", &ElementStyle::shadowRaised));
};

struct ToDoListStyle {
    std::optional<std::int64_t> insets;
    std::optional<std::int64_t> cellSpacing;
    std::optional<std::int64_t> cornerRadius;
    static constexpr auto codingKeys = json::keys(json::key("insets", &ToDoListStyle::insets),
                                                  json::key("cellSpacing", &ToDoListStyle::cellSpacing),
                                                  json::key("cornerRadius", &ToDoListStyle::cornerRadius));
};

struct ListStyle {
    bool inset = false;
    static constexpr auto codingKeys = json::keys(json::key("inset", &ListStyle::inset));
};

struct StyleConfigModel {
    ElementStyle tile;
    ElementStyle cardTile;
    ElementStyle primaryButton;
    ElementStyle secondaryButton;
    ToDoListStyle toDoList;
    ListStyle list;
    static constexpr auto codingKeys = json::keys(
        json::key("tile", &StyleConfigModel::tile), json::key("cardTile", &StyleConfigModel::cardTile),
        json::key("primaryButton", &StyleConfigModel::primaryButton),
        json::key("secondaryButton", &StyleConfigModel::secondaryButton),
        json::key("toDoList", &StyleConfigModel::toDoList), json::key("list", &StyleConfigModel::list));
};

enum class StyleType { primaryButton, secondaryButton, tile, cardTile };

/// The style configured for `type`.
const ElementStyle& elementStyle(const StyleConfigModel& styles, StyleType type);

} // namespace hvk

template <> struct hvk::json::RawValues<hvk::GlobalMenuConfigModel::AuthenticationState> {
    using S = hvk::GlobalMenuConfigModel::AuthenticationState;
    static constexpr std::array cases{std::pair{S::loggedIn, std::string_view("loggedIn")},
                                      std::pair{S::loggedOut, std::string_view("loggedOut")},
                                      std::pair{S::always, std::string_view("always")}};
};
