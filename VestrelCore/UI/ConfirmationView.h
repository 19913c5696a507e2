#pragma once
// The result screen after a completed or rejected action: a header band with a success or
// warning icon, a title and an optional subtitle, and the caller's content filling the rest.
#include "ui/Style.h"
#include "ui/View.h"

#include <functional>
#include <optional>
#include <string>

namespace hvk {

enum class ConfirmationViewKind { success, warning };

struct ConfirmationView {
    ConfirmationViewKind kind;
    std::string title;
    std::optional<std::string> subtitle;
    Color iconColor;
    AnyView content;

    /// Without a title: "Success" or "Warning"; without an icon colour the kind's own. The
    /// content is built once, here.
    ConfirmationView(ConfirmationViewKind kind, std::optional<std::string> title,
                     std::optional<std::string> subtitle, std::optional<Color> iconColor,
                     const std::function<AnyView()>& content);

    AnyView body() const;
};

} // namespace hvk
