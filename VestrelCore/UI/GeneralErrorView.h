#pragma once
// `ErrorView`: the one full-screen error layout (illustration, headline, body, up to two
// buttons); it lays out what it is given. `GeneralErrorView`: the page for a route that no
// module answers with a screen.
#include "VestrelCore/Models/StartupRecords.h"
#include "ui/View.h"

#include <optional>
#include <string>
#include <variant>

namespace hvk {

struct ErrorView {
    /// The illustration: at its own size, centred (`original`), or scaled to the full width.
    struct ErrorImage {
        struct original {
            std::string name;
        };
        struct fitToWidth {
            std::string name;
        };
        std::variant<original, fitToWidth> value;
    };

    ErrorImage image;
    std::optional<std::string> title;
    std::optional<AnyView> content;
    std::optional<ButtonConfiguration> primaryButton;
    std::optional<ButtonConfiguration> secondaryButton;

    /// A non-empty `text` becomes a plain text body (shown verbatim); an empty one no body.
    static ErrorView initWithText(ErrorImage image, std::optional<std::string> title,
                                  std::optional<std::string> text,
                                  std::optional<ButtonConfiguration> primaryButton = std::nullopt,
                                  std::optional<ButtonConfiguration> secondaryButton = std::nullopt);

    AnyView body() const;
};

/// Needs a NavigationModel environment object; in a presentation it offers a cancel item that
/// dismisses it.
struct GeneralErrorView {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
