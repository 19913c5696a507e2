#pragma once
// `ErrorView`: the one full-screen error layout of the app (illustration, headline, body, up to
// two buttons on the surface colour). It lays out what it is given: it looks up no texts and
// decides no button's effect.
#include "VestrelCore/Models/StartupRecords.h"
#include "ui/View.h"

#include <optional>
#include <string>
#include <variant>

namespace hvk {

struct ErrorView {
    /// The illustration: at its own size, centred (`original`), or scaled to the full width with
    /// its aspect ratio kept (`fitToWidth`). Both carry an asset name.
    struct ErrorImage {
        struct original {
            std::string name;
        };
        struct fitToWidth {
            std::string name;
        };
        std::variant<original, fitToWidth> value;

        static ErrorImage originalImage(std::string_view name) { return {original{std::string(name)}}; }
        static ErrorImage fitToWidthImage(std::string_view name) { return {fitToWidth{std::string(name)}}; }
    };

    ErrorImage image;
    /// Absent or empty: no headline.
    std::optional<std::string> title;
    /// Absent: no body.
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

} // namespace hvk
