#pragma once
// A failed back-end call shown as a warning banner inside the content: for an `APIError` with
// an HTTP client or server status only (other errors show nothing; the screen handles them).
// The texts are the back-end's own, with a generic text when it sent none.
#include "foundation/Error.h"
#include "ui/View.h"

#include <optional>
#include <string>

namespace hvk {

struct ErrorBannerTexts {
    std::string title;
    /// Rendered as HTML in the body banner; none when the error has no title.
    std::optional<std::string> message;
    friend bool operator==(const ErrorBannerTexts&, const ErrorBannerTexts&) = default;
};

/// None unless the error is an `APIError` with a status in 400...599.
std::optional<ErrorBannerTexts> errorBannerTexts(const Error& error);

/// A group with one warning banner (message as HTML content), or an empty group.
AnyView statusBannerView(const Error& error);
/// A group with a warning banner shaped as a list row, or an empty group.
AnyView statusBannerListRow(const Error& error);

} // namespace hvk
