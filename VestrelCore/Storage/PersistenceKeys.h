#pragma once
// The key texts shared by the stores; each member's name equals its text.
#include <string_view>

namespace hvk {

struct PersistenceKeys {
    /// Keychain, plain item: the serialised list of recent search texts.
    static constexpr std::string_view recentSearches = "recentSearches";
    /// The contract's suite: the chosen home-screen shortcuts.
    static constexpr std::string_view persistedSelectedShortcuts = "persistedSelectedShortcuts";
    /// The contract's suite: the chosen account-slider elements.
    static constexpr std::string_view persistedSelectedSliderElements = "persistedSelectedSliderElements";
    /// Standard defaults, text.
    static constexpr std::string_view optionalAppUpdateCheckShownDate = "optionalAppUpdateCheckShownDate";
    /// Standard defaults, Boolean.
    static constexpr std::string_view notificationStartupCheckDone = "notificationStartupCheckDone";
};

} // namespace hvk
