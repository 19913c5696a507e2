#pragma once
// `ErrorCell`: the row that stands in for data that failed to load: an image (or any leading
// view), a title, an optional explanation and, when the caller can retry, a retry button.
//
//     ErrorCell{.image = Image::asset("Icons/Indicators/Warning/Outlined-30"),
//               .title = L10n::general_data_cant_be_loaded_screen_title(),
//               .action = [provider] { provider->reload(); }}
#include "ui/View.h"

#include <functional>
#include <optional>
#include <string>

namespace hvk {

struct ErrorCell {
    /// Padded by 10 points, hidden from VoiceOver.
    std::optional<AnyView> image = std::nullopt;
    /// Fill of a circle behind the padded `image`.
    std::optional<Color> imageBackground = std::nullopt;
    /// Replaces `image` when given; shown as it is.
    std::optional<AnyView> imageView = std::nullopt;
    /// Shown verbatim.
    std::string title;
    /// Shown verbatim below the title, never cut off.
    std::optional<std::string> description = std::nullopt;
    /// Called by the retry button; without it there is no button.
    std::function<void()> action = nullptr;

    AnyView body() const;
};

} // namespace hvk
