#pragma once
// Rows that feature screens place in lists, forms and sections: an address block
// (`MultilineAddress`), titled text entries (`MultilineContent`), a row that pushes a screen with
// a count badge (`NavigationRow`), a section made only of a plain header (`PlainListHeaderItem`)
// and a label-value row with an optional information link (`SimpleListItem`). None keeps state.
#include "foundation/URL.h"
#include "foundation/UUID.h"
#include "ui/Binding.h"
#include "ui/Style.h"
#include "ui/View.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

/// The lines one under the other, centred vertically in the space offered.
struct MultilineAddress {
    std::vector<std::string> lines;

    AnyView body() const;
};

struct MultilineContent {
    struct Item {
        /// A new random UUID, made when the item is created.
        UUID id;
        std::optional<std::string> title;
        std::string text;

        Item(std::optional<std::string> title, std::string text);
    };

    std::vector<Item> items;

    AnyView body() const;
};

/// Icon, label and, at the end, the count as a badge: a spinner while the count is unknown,
/// nothing below 1.
struct NavigationRow {
    AnyView icon;
    AnyView text;
    std::optional<long long> count;
    AnyView destination;
    /// When given, pushes while true; pushing and popping write it.
    std::optional<Binding<bool>> isActive;

    NavigationRow(AnyView icon, AnyView text, std::optional<long long> count, AnyView destination,
                  std::optional<Binding<bool>> isActive);
    /// The destination is the screen `AppCore` answers for `route` (no data), resolved now.
    NavigationRow(AnyView icon, AnyView text, std::optional<long long> count, const URL& route,
                  std::optional<Binding<bool>> isActive);

    AnyView body() const;
};

/// A list section with no rows whose header is `content` in the plain body style.
struct PlainListHeaderItem {
    std::optional<EdgeInsets> edgeInsets;
    /// Called each time the body is built.
    std::function<AnyView()> content;

    PlainListHeaderItem(std::optional<EdgeInsets> edgeInsets, std::function<AnyView()> content);

    AnyView body() const;
};

/// Title, optional information icon and trailing value; nothing at all while hidden.
/// Needs a `NavigationModel` in its environment.
struct SimpleListItem {
    std::string title;
    AnyView content;
    bool isHidden = false;
    std::optional<URL> infoURL;
    Color backgroundColor;

    /// The value as verbatim text (none when absent or empty); hidden when `isHidden` is not
    /// given and the value is absent or blank.
    SimpleListItem(std::string title, const std::optional<std::string>& value, std::optional<bool> isHidden,
                   Color backgroundColor);
    SimpleListItem(std::string title, AnyView content, bool isHidden, std::optional<URL> infoURL,
                   Color backgroundColor);

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
