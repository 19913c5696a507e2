#pragma once
// `CancelButton`: a text button that closes the current modal screen, by clearing the route
// that keeps it presented or, without one, through the platform's dismiss action.
#include "foundation/URL.h"
#include "ui/Binding.h"
#include "ui/Environment.h"
#include "ui/View.h"

#include <optional>
#include <string>

namespace hvk {

struct CancelButton {
    enum class Title { close, cancel };

    Binding<std::optional<URL>> modalURL;
    std::optional<DismissAction> dismiss;
    Title title = Title::cancel;

    /// Closes through `dismiss`; its modal route is always absent.
    CancelButton(DismissAction dismiss, Title title);
    /// Closes by clearing `modalURL`.
    CancelButton(Binding<std::optional<URL>> modalURL, Title title);

    /// What one tap does.
    void cancel() const;
    AnyView body() const;
};

/// The localized text of the title.
const std::string& text(CancelButton::Title title);

} // namespace hvk
