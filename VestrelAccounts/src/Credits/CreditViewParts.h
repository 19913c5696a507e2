#pragma once
// Pieces the credit screens share: the error row of a credit section and a section header text.
#include "ui/View.h"

#include <string>

namespace hvk::credit_views {

/// The illustration, `title` and the reason "lm_details_credit_error_reason" of a credit part that
/// could not be loaded.
AnyView errorRow(const std::string& illustration, const std::string& title, const Color& titleColor);

/// `text` in upper case, secondary, as a header on the list's background.
AnyView upperCaseHeader(const std::string& text);

} // namespace hvk::credit_views
