#pragma once
// The full-screen layout of screens that stand between the user and the app until a condition is
// dealt with: an illustration, texts, an optional view of the caller's and up to two buttons.
#include "VestrelCore/Models/StartupRecords.h"
#include "ui/View.h"

#include <functional>
#include <optional>
#include <string>

namespace hvk {

/// Made with designated initializers: leaving out `extraContent` gives the form without extra
/// content, and leaving out `headerBottomPadding` the 16 points under the header of the shorter
/// forms.
struct BlockingPreconditionBaseView {
    AnyView image;
    std::optional<std::string> title;
    std::optional<std::string> text;
    std::function<AnyView()> extraContent;
    std::optional<std::string> additionalText;
    std::optional<ButtonConfiguration> primaryButton;
    std::optional<ButtonConfiguration> secondaryButton;
    double headerBottomPadding = 16;

    AnyView body() const;
};

} // namespace hvk
