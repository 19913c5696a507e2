#pragma once
// What the themed list modifiers read of the style configuration.
#include <cstdint>
#include <optional>

namespace hvk {

struct StyleConfigModel;

struct ListTheme {
    /// A style configuration is present.
    bool configured = false;
    /// Present and its list entry says inset.
    bool inset = false;
    /// The to-do list's `insets`, used as the section corner radius.
    std::optional<std::int64_t> toDoListInsets = std::nullopt;

    static ListTheme from(const StyleConfigModel* themes);
    /// From `AppCore.shared().themes`, read at each call.
    static ListTheme current();
};

} // namespace hvk
